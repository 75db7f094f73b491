/*
 * Runs an HTTP or HTTPS server on its own thread inside the test process and makes the
 * certificates an HTTPS one needs. A test constructs LoopbackServer, registers routes through
 * Server(), calls Start and then builds addresses with Url. Handlers run on the server's threads
 * and can block in Hold, while the test waits in WaitForArrivals and lets them go with Release.
 * TestCertificates writes its PEM files on construction, and their paths go to the TLS
 * constructor, so the object must outlive whatever still reads them.
 */
#pragma once
// A cpp-httplib server on 127.0.0.1 and a throw-away certificate authority, for
// the tests of the real HTTP transport. Nothing here listens beyond loopback.
// cpp-httplib's build flags (TLS support among them) come with its library.
#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace loopback {

// A port on 127.0.0.1 that nothing listens on (bound, then released).
inline int FreeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind lets the system choose one; getsockname then tells which,
    // in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

class LoopbackServer {
public:
    // A plain server, or a TLS one with the given certificate and key files.
    LoopbackServer() : m_Server(std::make_unique<httplib::Server>()) {}
    // The TLS server is kept through a pointer to its base class, so everything else treats both
    // kinds alike. IsValid shows whether the certificate and key could be used.
    LoopbackServer(const std::string& certFile, const std::string& keyFile)
        : m_Server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), m_Tls(true) {}

    // The order matters: Release frees handlers waiting in Hold, stop ends the listening loop, and
    // join waits for the thread. Without Release first, a held handler could delay the join until
    // its ten seconds are over. If Start never made a thread, there is nothing to stop.
    ~LoopbackServer() {
        Release();
        if (m_Thread.joinable()) {
            m_Server->stop();
            m_Thread.join();
        }
    }

    httplib::Server& Server() { return *m_Server; }
    bool IsValid() const { return m_Server->is_valid(); }

    // Call after the routes are registered.
    bool Start() {
        // One request per connection, so stopping never waits on an idle keep-alive.
        m_Server->set_keep_alive_max_count(1);
        // Binding here and not on the thread makes the port known, and a failure visible, before
        // any thread exists.
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
        if (m_Port <= 0) return false;
        m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
        // Polls for about two seconds at least, so a caller that gets true can connect at once.
        for (int i = 0; i < 2000 && !m_Server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_Server->is_running();
    }

    int Port() const { return m_Port; }
    // Usable only after Start, as the port is 0 until then. The path has to bring its own leading
    // slash.
    std::string Url(const std::string& path) const {
        return std::string(m_Tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_Port) + path;
    }

    // For handlers that keep their answer back: counts the arrival, then waits
    // for Release (or gives up after ten seconds).
    void Hold() {
        std::unique_lock lock(m_Mutex);
        ++m_Arrived;
        m_Changed.notify_all();
        // The condition is tested before waiting, so once Release has been called, later calls
        // return at once.
        m_Changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_Released; });
    }
    // Counts arrivals since the server was constructed, not since the last call, and returns false
    // if they do not come within ten seconds.
    bool WaitForArrivals(int count) {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_Arrived >= count; });
    }
    void Release() {
        std::lock_guard lock(m_Mutex);
        m_Released = true;
        // Wakes all, because held handlers and a waiting test share this one condition variable.
        m_Changed.notify_all();
    }
    bool IsReleased() {
        std::lock_guard lock(m_Mutex);
        return m_Released;
    }

private:
    std::unique_ptr<httplib::Server> m_Server;
    bool m_Tls = false;
    int m_Port = 0;
    std::thread m_Thread;
    // Guards m_Arrived and m_Released, which the handlers' threads and the test's thread both use.
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    int m_Arrived = 0;
    bool m_Released = false;
};

// A certificate authority, a server certificate it signed for 127.0.0.1, one it
// signed for another host name, and a self-signed server certificate, written
// as PEM files into a temporary folder that goes away with the object.
class TestCertificates {
public:
    TestCertificates() {
        char pattern[] = "/tmp/brackwen-tls-XXXXXX";
        // Leaves the folder path empty and Ok() false, and the destructor then removes nothing.
        if (!mkdtemp(pattern)) return;
        m_Folder = pattern;
        EVP_PKEY* caKey = EVP_EC_gen("P-256");
        X509* ca = MakeCertificate(caKey, "Brackwen Test CA", nullptr, nullptr, true, nullptr);
        // Only the certificate is written; the authority's key stays in memory to sign the next
        // two.
        Write(ca, nullptr, CaFile());

        EVP_PKEY* serverKey = EVP_EC_gen("P-256");
        X509* server = MakeCertificate(serverKey, "127.0.0.1", ca, caKey, false, "IP:127.0.0.1");
        Write(server, serverKey, ServerCert(), ServerKey());

        EVP_PKEY* otherKey = EVP_EC_gen("P-256");
        X509* other = MakeCertificate(otherKey, "wrong.example", ca, caKey, false, "DNS:wrong.example");
        Write(other, otherKey, WrongHostCert(), WrongHostKey());

        EVP_PKEY* selfKey = EVP_EC_gen("P-256");
        // The reverse case: the address is right, but no authority vouches for it.
        X509* self = MakeCertificate(selfKey, "127.0.0.1", nullptr, nullptr, true, "IP:127.0.0.1");
        Write(self, selfKey, SelfSignedCert(), SelfSignedKey());

        for (X509* cert : {ca, server, other, self}) X509_free(cert);
        for (EVP_PKEY* key : {caKey, serverKey, otherKey, selfKey}) EVP_PKEY_free(key);
        m_Ok = true;
    }
    ~TestCertificates() {
        std::error_code ignored;
        if (!m_Folder.empty()) std::filesystem::remove_all(m_Folder, ignored);
    }
    // A copy would name the same folder, and the first of the two to go would delete the other's
    // files.
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    bool Ok() const { return m_Ok; }
    std::string CaFile() const { return Path("ca.pem"); }
    std::string ServerCert() const { return Path("server.pem"); }
    std::string ServerKey() const { return Path("server.key"); }
    std::string WrongHostCert() const { return Path("other.pem"); }
    std::string WrongHostKey() const { return Path("other.key"); }
    std::string SelfSignedCert() const { return Path("self.pem"); }
    std::string SelfSignedKey() const { return Path("self.key"); }

private:
    std::string Path(const char* name) const { return (m_Folder / name).string(); }

    // With no issuer given, the certificate names itself as issuer and is signed with its own key.
    // The caller owns the result and frees it.
    static X509* MakeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool isCa,
                                 const char* altName) {
        // Shared by all calls, so certificates from one issuer never repeat a serial number.
        static long serial = 1;
        X509* cert = X509_new();
        // The field counts from zero, so 2 means version 3, the version that allows extensions.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
        // Valid from an hour ago until a day from now, which leaves room for a clock that is
        // slightly off.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
        auto add = [&](int nid, const char* value) {
            if (X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value)) {
                // The certificate takes a copy of the extension, so this one is freed right after.
                X509_add_ext(cert, extension, -1);
                X509_EXTENSION_free(extension);
            }
        };
        add(NID_basic_constraints, isCa ? "critical,CA:TRUE" : "critical,CA:FALSE");
        add(NID_key_usage, isCa ? "critical,digitalSignature,keyCertSign,cRLSign" : "critical,digitalSignature");
        // Hashes the public key, which must therefore be set already. The authority identifier
        // below copies this value from the issuer.
        add(NID_subject_key_identifier, "hash");
        if (issuer) add(NID_authority_key_identifier, "keyid:always");
        if (altName) add(NID_subject_alt_name, altName);
        if (altName) add(NID_ext_key_usage, "serverAuth");
        // Comes last because the signature covers all the fields and extensions set above.
        X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256());
        return cert;
    }

    static void Write(X509* cert, EVP_PKEY* key, const std::string& certFile, const std::string& keyFile = {}) {
        if (FILE* f = std::fopen(certFile.c_str(), "w")) {
            PEM_write_X509(f, cert);
            std::fclose(f);
        }
        if (key && !keyFile.empty())
            if (FILE* f = std::fopen(keyFile.c_str(), "w")) {
                // No cipher is given, so the key is stored without a passphrase and the server can
                // load it unattended.
                PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
                std::fclose(f);
            }
    }

    std::filesystem::path m_Folder;
    bool m_Ok = false;
};

} // namespace loopback
