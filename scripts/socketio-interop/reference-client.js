// The reference Socket.IO client against the local server's login queue:
// a grant at once (nobody is queued), the same ticket when asked again on the
// same connection, and "Invalid namespace" for another namespace on the same
// connection, which then still serves "/".
// node reference-client.js QUEUE_ORIGIN
const { io } = require("socket.io-client");

const origin = process.argv[2];
const options = { transports: ["websocket"], reconnection: false, timeout: 5000 };
const failures = [];
const check = (ok, what) => {
    console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
    if (!ok) failures.push(what);
};

setTimeout(() => {
    check(false, "the run ends within 15 s");
    process.exit(1);
}, 15000).unref();

const nextGrant = (socket) => new Promise((resolve) => socket.once("loginSlotGranted", resolve));

async function main() {
    const root = io(origin, options);
    await new Promise((resolve, reject) => {
        root.once("connect", resolve);
        root.once("connect_error", reject);
    });
    check(true, "the default namespace connects");

    let granted = nextGrant(root);
    root.emit("requestLoginSlot");
    const first = await granted;
    check(typeof first.ticketId === "string" && first.ticketId.length > 0, "a grant with a ticket");
    check(typeof first.message === "string" && Number.isInteger(first.connectTime), "the grant's message and connectTime");
    for (let i = 0; i < 3; ++i) {
        granted = nextGrant(root);
        root.emit("requestLoginSlot");
        check((await granted).ticketId === first.ticketId, `asked again (${i + 1}): the same ticket`);
    }

    // Multiplexed: the same Engine.IO connection carries "40/other,".
    const other = io(origin + "/other", options);
    const refusal = await new Promise((resolve) => {
        other.once("connect", () => resolve(null));
        other.once("connect_error", resolve);
    });
    check(refusal !== null && refusal.message === "Invalid namespace", "another namespace is refused with \"Invalid namespace\"");
    check(root.connected, "the default namespace is still connected");
    granted = nextGrant(root);
    root.emit("requestLoginSlot");
    check((await granted).ticketId === first.ticketId, "and still answers");

    other.close();
    root.close();
}

main().then(
    () => process.exit(failures.length ? 1 : 0),
    (error) => {
        check(false, `the connection: ${error && error.message}`);
        process.exit(1);
    }
);
