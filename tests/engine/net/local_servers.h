#pragma once
// Local servers for network tests: an HTTP(S) server on 127.0.0.1, a listener that never answers,
// a closed port, and an HTTPS server with a certificate nobody trusts.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net_testing {

using namespace std::chrono_literals;

// Requests from tests reach only the servers they start here, never a proxy from the environment.
inline void clear_proxy_settings() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
}

// An HTTP server of the test on 127.0.0.1 and a free port, serving from its own thread.
class local_server {
public:
    using routes = std::function<void(httplib::Server&)>;
    local_server(const routes& set_routes, std::unique_ptr<httplib::Server> server)
        : m_server(std::move(server)) {
        set_routes(*m_server);
        m_server->set_keep_alive_timeout(1);
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // stop() does nothing before the server runs.
        while (!m_server->is_running()) std::this_thread::sleep_for(1ms);
    }
    ~local_server() {
        m_server->stop();
        m_thread.join();
    }
    local_server(const local_server&) = delete;
    local_server& operator=(const local_server&) = delete;

    std::string url(std::string_view scheme, std::string_view path) const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_port) + std::string(path);
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;
};

// A bare listening socket on 127.0.0.1 that never accepts: the kernel completes connections into
// its backlog, so a request is sent and then waits for an answer that never comes. With a backlog
// of zero and one connection already waiting, further connection attempts are never answered.
class silent_listener {
public:
    explicit silent_listener(int backlog) : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), length);
        listen(m_fd, backlog);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~silent_listener() {
        for (int fd : m_waiting) close(fd);
        close(m_fd);
    }
    // Takes the backlog's one place with a connection of the test's own.
    void fill_backlog() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(m_port));
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        m_waiting.push_back(fd);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    int fd() const { return m_fd; }

private:
    int m_fd;
    int m_port = 0;
    std::vector<int> m_waiting;
};

// A server on 127.0.0.1 that answers every connection with the same bytes, sent as they are
// (a reply cut short, a header line of megabytes), then closes it.
class raw_responder {
public:
    explicit raw_responder(std::string reply) : m_reply(std::move(reply)), m_listener(8) {
        m_thread = std::thread([this] { serve(); });
    }
    ~raw_responder() {
        m_stopping = true;
        shutdown(m_listener.fd(), SHUT_RDWR);
        m_thread.join();
    }
    raw_responder(const raw_responder&) = delete;
    raw_responder& operator=(const raw_responder&) = delete;
    std::string url() const { return m_listener.url(); }

private:
    void serve() {
        while (!m_stopping) {
            const int fd = accept(m_listener.fd(), nullptr, nullptr);
            if (fd < 0) return;
            char request[4096];
            (void)!recv(fd, request, sizeof request, 0);  // one small request, read before answering
            for (std::size_t sent = 0; sent < m_reply.size();) {
                const ssize_t n = send(fd, m_reply.data() + sent, m_reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            close(fd);
        }
    }
    std::string m_reply;
    silent_listener m_listener;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

// A one-shot gate a server thread waits on (ten seconds at most) until the test opens it.
class gate {
public:
    void open() {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 10s, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

// A port nothing listens on: bound for a moment, then released.
inline int closed_port() {
    silent_listener released(1);
    const std::string url = released.url();
    return std::stoi(url.substr(url.rfind(':') + 1));
}

// An HTTPS server whose certificate (for 127.0.0.1) is signed by nobody the device trusts.
inline std::unique_ptr<httplib::Server> self_signed_server() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* alt_name = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, alt_name, -1);
    X509_EXTENSION_free(alt_name);
    X509_sign(cert, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return server;
}

}  // namespace net_testing
