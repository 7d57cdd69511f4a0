#pragma once
// HTTP requests of one world, carried out by libcurl on a worker thread. A reply comes back as a
// continuation run by the world's main-thread queue at the start of a frame. Only http and https
// addresses are fetched, redirects are never followed and TLS always checks the peer's
// certificate and host name. When the world ends, transfers still running are aborted at once
// and their continuations never run.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class world;
class main_thread_queue;

enum class http_method { get, head, post };

// none: a reply with a status below 400; connection: no complete reply (refused, timed out,
// TLS failure, cut before the end of its headers, a header line over curl's limit, body over
// the cap, bad request); protocol: a reply with status 400 or above.
enum class http_error { none, connection, protocol };

struct http_request {
    http_method method = http_method::get;
    std::string url;
    std::chrono::milliseconds connect_timeout{10000};
    // The whole transfer, connecting included.
    std::chrono::milliseconds total_timeout{30000};
    // No byte received for this long fails as a connection error; zero: no such limit. Counted
    // in whole seconds, at least one.
    std::chrono::milliseconds stall_timeout{0};
    // A GET whose body grows past this fails as a connection error.
    std::size_t max_body_bytes = 4 * 1024 * 1024;
    // A POST's body and its type.
    std::string body = {};
    std::string content_type = {};

    // A POST of these fields, in this order, URL-encoded as a form.
    static http_request post_form(std::string url,
                                  const std::vector<std::pair<std::string, std::string>>& fields);
};

// The bytes of the body received so far, and the whole length when the reply gave one (else 0).
struct http_progress {
    std::uint64_t received = 0;
    std::uint64_t total = 0;
};

struct http_reply {
    http_error error = http_error::connection;
    long status = 0;         // 0 when no reply came
    std::string error_text;  // why it failed, for the log; empty on success
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // as sent, in order

    // The first header of that name, matched without regard to case; nullopt when absent.
    std::optional<std::string_view> header(std::string_view name) const;
};

class http_client {
public:
    using continuation = std::function<void(const http_reply&)>;

    explicit http_client(world& w);
    ~http_client();
    http_client(const http_client&) = delete;
    http_client& operator=(const http_client&) = delete;

    // True for an absolute http:// or https:// address with a host.
    static bool is_supported_address(std::string_view url);
    // True for an https address, or an http one on this machine (127.0.0.1, [::1], localhost):
    // for what must not be read or changed on the way.
    static bool is_https_or_loopback_address(std::string_view url);

    // Starts the request; `done` runs on the main thread once it ends. A request that cannot be
    // sent (address not http(s), a time-out not above zero) ends at the next frame as a connection
    // error saying why.
    // Gives the request's id, never 0.
    std::uint64_t send(http_request request, continuation done);
    // How far the body of a request still running has come; zeros for one not started, ended or
    // unknown. Read on the main thread.
    http_progress progress(std::uint64_t id) const;
    // Requests sent whose continuation has not run yet.
    std::size_t pending() const { return m_continuations.size(); }

private:
    class worker;  // the thread and its transfers
    void post_finish(std::uint64_t id, http_reply reply);
    void finish(std::uint64_t id, const http_reply& reply);
    void record_progress(std::uint64_t id, http_progress p);  // worker thread

    main_thread_queue& m_queue;
    // Main thread only: the worker hands back ids, so continuations never cross threads.
    std::unordered_map<std::uint64_t, continuation> m_continuations;
    std::uint64_t m_next_id = 1;
    // Written by the worker as bytes arrive, read by the main thread.
    mutable std::mutex m_progress_mutex;
    std::unordered_map<std::uint64_t, http_progress> m_progress;
    std::unique_ptr<worker> m_worker;
};

}  // namespace engine
