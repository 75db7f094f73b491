// A small reference Socket.IO server standing for a deployment's login queue,
// configured as a tight one: a 100-byte maxHttpBufferSize (announced as
// maxPayload), pingInterval 400 ms, pingTimeout 1,500 ms. Each
// "requestLoginSlot" gets a place, then a grant longer than 100 bytes whose
// message holds a lone surrogate; its ticket is a real one, taken from the
// local server's own queue so that the game client's sign-in can use it.
// Prints "reference server at ORIGIN", then one "connection N" per client.
// node reference-server.js LOCAL_QUEUE_ORIGIN
const http = require("http");
const { Server } = require("socket.io");
const { io } = require("socket.io-client");

const localQueue = process.argv[2];

function localTicket() {
    return new Promise((resolve, reject) => {
        const socket = io(localQueue, { transports: ["websocket"], reconnection: false, timeout: 5000 });
        const timer = setTimeout(() => {
            socket.close();
            reject(new Error("the local queue granted nothing within 10 s"));
        }, 10000);
        socket.on("connect", () => socket.emit("requestLoginSlot"));
        socket.on("connect_error", (error) => {
            clearTimeout(timer);
            reject(error);
        });
        socket.on("loginSlotGranted", (grant) => {
            clearTimeout(timer);
            socket.close();
            resolve(grant.ticketId);
        });
    });
}

const httpServer = http.createServer();
const server = new Server(httpServer, {
    transports: ["websocket"],
    maxHttpBufferSize: 100,
    pingInterval: 400,
    pingTimeout: 1500,
});
let connections = 0;
server.on("connection", (socket) => {
    console.log(`connection ${++connections}`);
    socket.on("requestLoginSlot", async () => {
        socket.emit("queueUpdate", { totalInQueue: 1, myPosition: 1 });
        try {
            const ticketId = await localTicket();
            socket.emit("loginSlotGranted", {
                message: "A login slot is yours \ud800 at the reference server; it is longer than the server's own cap.",
                ticketId,
                connectTime: 60,
            });
        } catch (error) {
            console.log(`no ticket: ${error.message}`);
        }
    });
});
httpServer.listen(0, "127.0.0.1", () => console.log(`reference server at http://127.0.0.1:${httpServer.address().port}`));
process.on("SIGTERM", () => process.exit(0));
