/*
 * Carries out HTTP requests on a worker thread and hands the replies to their continuations on the
 * main thread. send() stores the continuation under a new id and passes the request to the worker,
 * which starts it on a curl multi handle, gathers the body through curl's callbacks and posts the
 * finished reply to the main-thread queue; finish() then looks the continuation up by id and runs
 * it. A request refused up front takes the same way back without reaching the worker. The threads
 * share the incoming jobs and stop flag under one mutex, and the progress map under another.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for a negative value, which a
// plain char above 127 can be. Texts of different length compare unequal.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// curl_global_init is for the whole process, so clients of several worlds share this one call.
void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Gives the first reason to refuse a request, or an empty string when it may be sent. Zero is
// refused for the connect and total time-outs because curl reads it as its own default or as no
// limit; a zero stall time-out is allowed and leaves that check off.
std::string invalid_request_text(const http_request& r) {
    if (!http_client::is_supported_address(r.url)) return "not an http(s) address";
    if (r.connect_timeout.count() <= 0) return "connect time-out is not above zero";
    if (r.total_timeout.count() <= 0) return "total time-out is not above zero";
    if (r.stall_timeout.count() < 0) return "stall time-out is below zero";
    return {};
}

// Form encoding: letters, digits and "-._~" as they are, every other byte as %XX.
void append_form_encoded(std::string& out, std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : value) {
        // Unsigned, so that the shift and the mask below give indexes from 0 to 15: the byte 0xE9
        // splits into 14 and 9 and becomes "%E9", a space becomes "%20".
        const auto b = static_cast<unsigned char>(c);
        if (std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
}

}  // namespace

http_request http_request::post_form(std::string url,
                                     const std::vector<std::pair<std::string, std::string>>& fields) {
    http_request r;
    r.method = http_method::post;
    r.url = std::move(url);
    r.content_type = "application/x-www-form-urlencoded";
    for (const auto& [name, value] : fields) {
        // Each field adds at least its '=', so the body is empty here for the first field alone.
        // Fields a="1" and b="x y" give "a=1&b=x%20y".
        if (!r.body.empty()) r.body += '&';
        append_form_encoded(r.body, name);
        r.body += '=';
        append_form_encoded(r.body, value);
    }
    return r;
}

// The view points into this reply's own header list, so it must not be kept longer than the reply.
std::optional<std::string_view> http_reply::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (equal_ignoring_case(key, name)) return value;
    return std::nullopt;
}

namespace {

struct address_parts {
    std::string scheme;  // lower case
    std::string host;
};

// The scheme and host of an absolute address; nothing for one curl cannot read.
std::optional<address_parts> split_address(std::string_view url) {
    // curl reads the address as a C string: a NUL inside would cut it short.
    if (url.find('\0') != std::string_view::npos) return std::nullopt;
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    char* scheme = nullptr;
    char* host = nullptr;
    std::optional<address_parts> out;
    // With no flags set, curl refuses an address without a scheme instead of guessing one, so
    // "example.com/x" gives nothing.
    if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        // Copies both texts, since curl's own strings are freed below. On a failed read the
        // pointers may still be null, which curl_free accepts.
        out = address_parts{scheme, host};
        for (char& c : out->scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return out;
}

}  // namespace

bool http_client::is_supported_address(std::string_view url) {
    const auto parts = split_address(url);
    return parts && (parts->scheme == "http" || parts->scheme == "https") && !parts->host.empty();
}

bool http_client::is_https_or_loopback_address(std::string_view url) {
    const auto parts = split_address(url);
    if (!parts || parts->host.empty()) return false;
    if (parts->scheme == "https") return true;
    return parts->scheme == "http" && (parts->host == "127.0.0.1" || parts->host == "[::1]" ||
                                       equal_ignoring_case(parts->host, "localhost"));
}

// One thread driving a curl multi handle. The owner hands it jobs; it posts each finished reply
// back by id. Stopping wakes it from its poll and drops whatever is still running.
class http_client::worker {
public:
    // The thread starts in the body, once every member it uses has been initialized.
    explicit worker(http_client& owner) : m_owner(owner), m_multi(curl_multi_init()) {
        m_thread = std::thread([this] { run(); });
    }
    // The order matters: the flag is set before the wake-up so that the woken loop sees it, and
    // the join comes before the cleanup because run() uses the multi handle until it returns.
    ~worker() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        curl_multi_wakeup(m_multi);
        m_thread.join();
        curl_multi_cleanup(m_multi);
    }
    worker(const worker&) = delete;
    worker& operator=(const worker&) = delete;

    // Called on the owner's thread. A wake-up sent while the worker is not polling is remembered
    // by curl and ends its next poll at once, so a job added between the swap and the poll does
    // not sit out the full second.
    void add(std::uint64_t id, http_request request) {
        {
            std::lock_guard lock(m_mutex);
            m_incoming.push_back({id, std::move(request)});
        }
        curl_multi_wakeup(m_multi);
    }

private:
    struct job {
        std::uint64_t id;
        http_request request;
    };
    // One running request. It lives on the heap because curl keeps its address for the callbacks
    // and the error buffer, and that address must hold while m_transfers grows and shrinks.
    struct transfer {
        std::uint64_t id;
        std::size_t max_body_bytes;
        CURL* easy = nullptr;
        std::string body;
        bool over_cap = false;
        // The blank line that ends a response's headers came after its status line: a reply cut
        // before it is no reply at all, whatever curl makes of it.
        bool headers_ended = false;
        char error_buffer[CURL_ERROR_SIZE] = {};
        curl_slist* headers = nullptr;
        http_client* owner = nullptr;
    };

    // curl calls this on the worker thread from inside curl_multi_perform. The total is 0 while
    // the length is unknown, and a return value other than 0 would abort the transfer.
    static int report_progress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
        auto& t = *static_cast<transfer*>(user);
        t.owner->record_progress(t.id,
                                 {static_cast<std::uint64_t>(received), static_cast<std::uint64_t>(total)});
        return 0;
    }

    // curl passes one whole header line a call. After "HTTP/1.1 100 Continue" and its blank line
    // the flag is true, and the next status line clears it again, so at the end it speaks for the
    // last response only.
    static std::size_t read_header(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<transfer*>(user);
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) t.headers_ended = false;  // a 1xx reply's, then the final one
        if (line == "\r\n" || line == "\n") t.headers_ended = true;
        return size * count;
    }

    static std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<transfer*>(user);
        const std::size_t bytes = size * count;
        // Compares with the room left, which cannot wrap because the body never grows past the
        // cap. With a cap of 10 and 8 bytes held, 2 more fit, while a piece of 3 ends the transfer
        // without being stored.
        if (bytes > t.max_body_bytes - t.body.size()) {
            t.over_cap = true;
            return 0;  // makes curl end the transfer with a write error
        }
        t.body.append(data, bytes);
        return bytes;
    }

    void run() {
        for (;;) {
            std::vector<job> jobs;
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping) break;
                // Takes the whole batch under the lock, so that add() is not kept waiting while
                // the transfers are set up.
                jobs.swap(m_incoming);
            }
            for (auto& j : jobs) start(j);
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &left))
                if (message->msg == CURLMSG_DONE) complete(message->easy_handle, message->data.result);
            // Returns early for a wake-up or when curl's own timers are due.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
        // Reached only when stopping. Transfers still running are released without a reply, and
        // jobs not yet started are dropped with m_incoming.
        for (auto& t : m_transfers) {
            curl_multi_remove_handle(m_multi, t->easy);
            curl_easy_cleanup(t->easy);
            curl_slist_free_all(t->headers);
        }
        m_transfers.clear();
    }

    // The job dies soon after this returns, so nothing here may leave curl pointing into it: curl
    // copies its string options, and the body is copied explicitly.
    void start(const job& j) {
        auto t = std::make_unique<transfer>();
        t->id = j.id;
        t->max_body_bytes = j.request.max_body_bytes;
        t->easy = curl_easy_init();
        t->owner = &m_owner;
        CURL* e = t->easy;
        const auto& r = j.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect comes back as an ordinary reply: a 302 has error none, and the caller can
        // read its Location header.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Signals would reach the whole process; time-outs must not depend on them.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // Ending the world must not wait for a name lookup still in progress.
        curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connect_timeout.count()));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.total_timeout.count()));
        curl_easy_setopt(e, CURLOPT_NOBODY, r.method == http_method::head ? 1L : 0L);
        if (r.method == http_method::post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The size has to be set before COPYPOSTFIELDS, which otherwise measures the body with
            // strlen and would cut it at a zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            if (!r.content_type.empty())
                t->headers = curl_slist_append(nullptr, ("Content-Type: " + r.content_type).c_str());
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        }
        if (r.stall_timeout.count() > 0) {
            // curl counts this limit in whole seconds, so the time is rounded up: 1 ms gives 1 s
            // and 1500 ms gives 2 s. Together with a limit of one byte a second it means that
            // nothing is arriving.
            const auto seconds = std::max<long>(1, static_cast<long>((r.stall_timeout.count() + 999) / 1000));
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, seconds);
        }
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &report_progress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &write_body);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &read_header);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error_buffer);
        curl_multi_add_handle(m_multi, e);
        m_transfers.push_back(std::move(t));
    }

    // Turns a finished transfer into a reply, posts it and releases the transfer. A fresh
    // http_reply already has error connection and status 0, so the failure branches fill in the
    // text alone.
    void complete(CURL* easy, CURLcode result) {
        const auto it = std::ranges::find(m_transfers, easy, &transfer::easy);
        transfer& t = **it;
        http_reply reply;
        if (result == CURLE_OK && t.headers_ended) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
            // curl reports success for any complete reply whatever its status, so this is where a
            // 404 becomes a protocol error. Its body and headers are kept for the continuation.
            reply.error = reply.status >= 400 ? http_error::protocol : http_error::none;
            if (reply.error == http_error::protocol)
                reply.error_text = "status " + std::to_string(reply.status);
            reply.body = std::move(t.body);
            // The headers of the last response only (not those of a proxy or a 1xx reply).
            for (curl_header* h = nullptr; (h = curl_easy_nextheader(easy, CURLH_HEADER, -1, h));)
                reply.headers.emplace_back(h->name, h->value);
        } else if (t.over_cap) {
            reply.error_text = "reply body is over " + std::to_string(t.max_body_bytes) + " bytes";
        } else if (result == CURLE_OK) {
            reply.error_text = "no complete reply: the connection closed inside the reply's headers";
        } else if (result == CURLE_OUT_OF_MEMORY && !t.headers_ended) {
            // curl's header buffer refuses a line longer than its limit with this code alone.
            reply.error_text = "no complete reply: a header line is over " +
                               std::to_string(CURL_MAX_HTTP_HEADER / 1024) + " KB";
        } else {
            reply.error_text = std::string("no complete reply: ") +
                               (t.error_buffer[0] != '\0' ? t.error_buffer : curl_easy_strerror(result));
        }
        m_owner.post_finish(t.id, std::move(reply));
        // curl wants a handle taken out of the multi handle before its cleanup. The header list
        // and the transfer, with its error buffer, go last because the easy handle refers to them
        // until then.
        curl_multi_remove_handle(m_multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(t.headers);
        m_transfers.erase(it);
    }

    http_client& m_owner;
    // While the thread runs, the owner's side calls nothing but curl_multi_wakeup on this, the one
    // multi call meant for use from another thread.
    CURLM* m_multi;
    // Guards m_incoming and m_stopping.
    std::mutex m_mutex;
    std::vector<job> m_incoming;
    bool m_stopping = false;
    std::vector<std::unique_ptr<transfer>> m_transfers;  // worker thread only
    std::thread m_thread;
};

http_client::http_client(world& w) : m_queue(w.service<main_thread_queue>()) {
    // Must come before the worker is made, since its constructor already calls curl_multi_init.
    init_curl_once();
    m_worker = std::make_unique<worker>(*this);
}

// The worker goes first, so nothing is posted once the continuations are gone; replies already
// queued are dropped with the queue, which outlives this service and is never drained again.
http_client::~http_client() { m_worker.reset(); }

// The refusal is posted, not handed to `done` here, so a caller has its id before the continuation
// runs, whether the request was good or bad.
std::uint64_t http_client::send(http_request request, continuation done) {
    const std::uint64_t id = m_next_id++;
    m_continuations.emplace(id, std::move(done));
    if (std::string why = invalid_request_text(request); !why.empty()) {
        http_reply reply;
        reply.error_text = std::move(why);
        post_finish(id, std::move(reply));
        return id;
    }
    m_worker->add(id, std::move(request));
    return id;
}

http_progress http_client::progress(std::uint64_t id) const {
    std::lock_guard lock(m_progress_mutex);
    const auto it = m_progress.find(id);
    return it == m_progress.end() ? http_progress{} : it->second;
}

void http_client::record_progress(std::uint64_t id, http_progress p) {
    std::lock_guard lock(m_progress_mutex);
    m_progress[id] = p;
}

// Called on the worker thread for finished transfers and on the main thread for refused requests.
// Only the id and the reply travel through the queue.
void http_client::post_finish(std::uint64_t id, http_reply reply) {
    m_queue.post([this, id, reply = std::move(reply)] { finish(id, reply); });
}

void http_client::finish(std::uint64_t id, const http_reply& reply) {
    const auto it = m_continuations.find(id);
    if (it == m_continuations.end()) return;
    // The continuation is taken out of the map before it runs, because it may call send() and so
    // change the map. By then pending() no longer counts this request.
    const continuation done = std::move(it->second);
    m_continuations.erase(it);
    {
        // The lock ends before the continuation is called: that may ask for progress(), which
        // takes the same mutex and would deadlock.
        std::lock_guard lock(m_progress_mutex);
        m_progress.erase(id);
    }
    done(reply);
}

}  // namespace engine
