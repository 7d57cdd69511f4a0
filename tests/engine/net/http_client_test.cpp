/*
 * Runs the engine's HTTP client against servers on the loopback address and checks its replies,
 * errors, time-outs and progress. The fixture owns one world, whose service the client is, and at
 * most one server at a time. A request is handed over with send and transferred in the background,
 * but its continuation runs only inside a step of the world, so every test that wants a reply has
 * to keep stepping. Most tests do this through fetch or step_until; the others step by hand to
 * show what happens before or without a frame.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/world.h"
#include "local_servers.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;
using clock_type = std::chrono::steady_clock;

// The servers send this fixed text and the tests compare it as text, so no check depends on the
// clock of the machine.
constexpr auto date_text = "Sun, 01 Mar 2026 15:59:58 GMT";

using namespace net_testing;

class http_client_test : public testing::Test {
protected:
    // curl takes proxies from the environment, so they are removed once, before the first request
    // of the suite.
    static void SetUpTestSuite() { clear_proxy_settings(); }

    // Looks the service up through m_world each time, so it must not be called after a test has
    // reset the world.
    engine::http_client& client() { return m_world->service<engine::http_client>(); }
    // Replaces the server of an earlier call, which ends the reference that call returned. Without
    // a second argument the server speaks plain HTTP.
    local_server& serve(const local_server::routes& set_routes,
                        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>()) {
        m_server = std::make_unique<local_server>(set_routes, std::move(server));
        return *m_server;
    }

    // Sends and steps frames until the reply's continuation has run (or five seconds pass).
    engine::http_reply fetch(engine::http_request request) {
        // The continuation writes to this local, so a request's own time-outs should end it well
        // within the five seconds of step_until. The longest total time-out passed through here is
        // 4000ms.
        std::optional<engine::http_reply> reply;
        client().send(std::move(request), [&](const engine::http_reply& r) { reply = r; });
        step_until([&] { return reply.has_value(); });
        if (!reply) ADD_FAILURE() << "no reply in time";
        // An empty reply lets the caller's checks run on and fail one by one instead of reading an
        // empty optional.
        return reply.value_or(engine::http_reply{});
    }
    // Returns without a word when the five seconds run out, so callers check their condition again
    // afterwards. The condition is tested before the first step; if it already holds, no frame
    // runs. The short sleep gives the worker and server threads time, and each pass counts 0.02 s
    // of world time whatever the real time was.
    template <class Done>
    void step_until(Done done) {
        const auto give_up = clock_type::now() + 5s;
        while (!done() && clock_type::now() < give_up) {
            m_world->step(0.02f);
            std::this_thread::sleep_for(1ms);
        }
    }

    // The server goes last: once the world has closed its kept-alive connections it stops at once.
    std::unique_ptr<local_server> m_server;
    // Members are destroyed in reverse order, so this declaration has to stay below m_server for
    // the world to end first.
    std::unique_ptr<engine::world> m_world = std::make_unique<engine::world>();
};

struct reply_case {
    const char* label;
    engine::http_method method;
    const char* path;
    engine::http_error error;
    long status;
    // Null leaves the body unchecked, as for the 404 page, whose text is up to the server library.
    const char* body;
    const char* date;  // the "DATE" header looked up in capitals; null when none is expected
};

void ok_route(httplib::Server& s) {
    s.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
}

TEST_F(http_client_test, replies_carry_status_error_kind_body_and_headers_in_any_case) {
    auto& server = serve([](httplib::Server& s) {
        s.Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", date_text);
            res.set_content("hello", "text/plain");
        });
        s.Get("/no_date", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_header("date", date_text);
            res.set_content("down", "text/plain");
        });
        // Had the client followed the redirect, the reply would be the "hello" of /time with
        // status 200 instead of "moved" with 302.
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/time");
            res.set_content("moved", "text/plain");
        });
        // One byte over the cap of 2000 that each request sets below.
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2001, 'x'), "text/plain");
        });
        // No length announced: the cap holds on what arrives.
        s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(500, 'y');
                // Four chunks of 500 bytes make exactly 2000, which the cap still lets through.
                for (int i = 0; i < 4; ++i) sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
    });

    using engine::http_error;
    using engine::http_method;
    // The table keeps only a pointer into this string, so it must live as long as the table does.
    const std::string at_cap(2000, 'y');
    // Row positions matter: the checks after the loop read replies 5 (the redirect) and 7 (over
    // the cap) by index, so a new row belongs at the end.
    const reply_case cases[] = {
        {"get with a date", http_method::get, "/time", http_error::none, 200, "hello", date_text},
        {"head sends no body", http_method::head, "/time", http_error::none, 200, "", date_text},
        {"no date header", http_method::get, "/no_date", http_error::none, 200, "hello", nullptr},
        {"status 500 with a date", http_method::get, "/broken", http_error::protocol, 500, "down", date_text},
        {"unknown path", http_method::get, "/nothing", http_error::protocol, 404, nullptr, nullptr},
        {"redirect not followed", http_method::get, "/moved", http_error::none, 302, "moved", nullptr},
        {"body at the cap", http_method::get, "/chunked", http_error::none, 200, at_cap.c_str(), nullptr},
        {"body over the cap", http_method::get, "/big", http_error::connection, 0, "", nullptr},
    };
    // All in flight at once, each with its own reply.
    std::vector<std::optional<engine::http_reply>> replies(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        engine::http_request request{.method = cases[i].method, .url = server.url("http", cases[i].path)};
        request.max_body_bytes = 2000;
        // The index is captured by value because the loop moves on before any reply comes. The
        // vector already has its full size, so its elements stay in place.
        client().send(request, [&replies, i](const engine::http_reply& r) { replies[i] = r; });
    }
    // Exact even if a transfer has already finished, because a request counts as pending until a
    // step has delivered its reply.
    EXPECT_EQ(client().pending(), std::size(cases));
    step_until([&] { return client().pending() == 0; });

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const reply_case& c = cases[i];
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(replies[i].has_value());
        const engine::http_reply& r = *replies[i];
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.status, c.status);
        // The text is empty exactly when there is no error, so the 500 and 404 rows must carry one
        // even though a whole reply arrived.
        EXPECT_EQ(r.error_text.empty(), c.error == http_error::none) << r.error_text;
        if (c.body) {
            EXPECT_EQ(r.body, c.body);
        }
        // Compares optionals, so a row without a date demands that the header is absent, not
        // merely empty.
        EXPECT_EQ(r.header("DATE"), c.date ? std::optional<std::string_view>(c.date) : std::nullopt);
        if (c.date) {
            EXPECT_EQ(r.header("date"), c.date);
        }
    }
    EXPECT_EQ(replies[5]->header("LOCATION"), "/time");
    EXPECT_NE(replies[7]->error_text.find("2000 bytes"), std::string::npos) << replies[7]->error_text;
}

TEST_F(http_client_test, continuations_run_on_the_main_thread_in_a_frame_step_and_may_send_again) {
    auto& server = serve(ok_route);
    const std::string url = server.url("http", "/");
    int ran = 0;
    bool on_main = true;
    const auto main_id = std::this_thread::get_id();
    // A retry loop: each reply sends the next request, three in all.
    std::function<void(const engine::http_reply&)> again = [&](const engine::http_reply& r) {
        EXPECT_EQ(r.body, "ok");
        on_main = on_main && std::this_thread::get_id() == main_id;
        // Sends from inside a running continuation, so the client has to accept new requests while
        // it delivers replies.
        if (++ran < 3) client().send({.url = url}, again);
    };
    client().send({.url = url}, again);
    // The reply is long there, yet it waits for a frame.
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ran, 0);
    // The continuation refers to locals of this test, so the wait covers the last request too and
    // not only the count.
    step_until([&] { return ran == 3 && client().pending() == 0; });
    EXPECT_EQ(ran, 3);
    EXPECT_TRUE(on_main);
}

TEST_F(http_client_test, a_refused_connection_is_a_connection_error_without_status) {
    const auto r = fetch({.url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/"});
    EXPECT_EQ(r.error, engine::http_error::connection);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error_text.empty());
    EXPECT_TRUE(r.headers.empty());
}

// Found with crafted replies: curl takes a reply cut inside its headers for a bare 200.
TEST_F(http_client_test, a_reply_cut_before_its_headers_end_is_no_complete_reply) {
    const struct {
        const char* label;
        // The last row is 8 << 20, or 8388608, letters in a single header line, far past the 100
        // KB named in its error text.
        std::string reply;
        const char* error_text;
    } cases[] = {
        {"right after the status line", "HTTP/1.1 200 OK\r\n", "no complete reply"},
        {"inside the status line", "HTTP/1.1 200", "no complete reply"},
        {"inside the headers", std::string("HTTP/1.1 200 OK\r\nDate: ") + date_text + "\r\nServer: x",
         "no complete reply"},
        {"a header line of 8 MB", "HTTP/1.1 200 OK\r\nX-Long: " + std::string(8 << 20, 'a') + "\r\n\r\n",
         "no complete reply: a header line is over 100 KB"},
    };
    for (const auto& c : cases)
        for (const auto method : {engine::http_method::get, engine::http_method::head}) {
            // Each pair of reply and method gets a responder of its own, which is stopped and
            // joined at the end of the pass.
            raw_responder server(c.reply);
            const auto r = fetch({.method = method, .url = server.url()});
            EXPECT_EQ(r.error, engine::http_error::connection) << c.label;
            EXPECT_EQ(r.status, 0) << c.label;
            EXPECT_TRUE(r.headers.empty()) << c.label;
            // rfind with position 0 tests for a prefix, so an error text may go on after the
            // expected words.
            EXPECT_EQ(r.error_text.rfind(c.error_text, 0), 0u) << c.label << ": " << r.error_text;
        }
    // Whole headers and then the connection closed: a reply, whose body ends with the connection.
    raw_responder whole("HTTP/1.1 200 OK\r\nDate: " + std::string(date_text) + "\r\n\r\nbody");
    const auto r = fetch({.url = whole.url()});
    EXPECT_EQ(r.error, engine::http_error::none) << r.error_text;
    EXPECT_EQ(r.header("date"), date_text);
    EXPECT_EQ(r.body, "body");
}

TEST_F(http_client_test, a_self_signed_https_server_fails_the_peer_check) {
    auto& server = serve(
        [](httplib::Server& s) {
            s.Get("/",
                  [](const httplib::Request&, httplib::Response& res) { res.set_header("Date", date_text); });
        },
        self_signed_server());
    // The check fails during the TLS handshake, before any HTTP is exchanged, so neither the
    // status nor the Date header of the route can show up.
    const auto r = fetch({.method = engine::http_method::head, .url = server.url("https", "/")});
    EXPECT_EQ(r.error, engine::http_error::connection);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.header("date")) << r.error_text;
}

TEST_F(http_client_test, a_silent_server_ends_by_the_total_time_out_while_frames_step) {
    // With room in the backlog the kernel completes the connection by itself, so the connect
    // time-out is met and only the total one can end the request.
    silent_listener silent(8);
    const auto started = clock_type::now();
    std::int64_t frames_before = m_world->time().frame_count;
    const auto r = fetch({.url = silent.url(), .connect_timeout = 2000ms, .total_timeout = 200ms});
    const auto took = clock_type::now() - started;
    EXPECT_EQ(r.error, engine::http_error::connection);
    EXPECT_GE(took, 200ms);
    // Staying below the connect time-out of 2000ms shows that the total time-out of 200ms ended
    // it.
    EXPECT_LT(took, 2000ms);
    // step_until sleeps about a millisecond per pass, so 200ms leave room for many more than ten
    // frames; a client that blocked the main thread would give only one or two.
    EXPECT_GT(m_world->time().frame_count - frames_before, 10);
}

TEST_F(http_client_test, an_unanswered_connection_ends_by_the_connect_time_out) {
    silent_listener full(0);
    // Must come before the request: the test's own connection takes the only place, so the
    // client's attempt gets no answer.
    full.fill_backlog();
    const auto started = clock_type::now();
    // The total time-out is far larger, so an end within 2000ms can only come from the connect
    // time-out.
    const auto r = fetch({.url = full.url(), .connect_timeout = 200ms, .total_timeout = 4000ms});
    const auto took = clock_type::now() - started;
    EXPECT_EQ(r.error, engine::http_error::connection);
    EXPECT_GE(took, 200ms);
    EXPECT_LT(took, 2000ms);
}

TEST_F(http_client_test, an_ending_world_aborts_its_transfers_at_once_and_drops_their_replies) {
    auto& server = serve(ok_route);
    silent_listener silent(8);
    int ran = 0;
    // Ten seconds are far beyond the 500ms allowed below, so only an abort by the ending world can
    // finish this transfer in time.
    client().send({.url = silent.url(), .total_timeout = 10000ms}, [&](const engine::http_reply&) { ++ran; });
    // Finished on the worker, handed to the queue, never drained.
    client().send({.url = server.url("http", "/")}, [&](const engine::http_reply&) { ++ran; });
    m_world->step(0.02f);
    // Long enough for the second reply to arrive, and with no step in between it stays
    // undelivered.
    std::this_thread::sleep_for(300ms);
    const auto started = clock_type::now();
    m_world.reset();
    EXPECT_LT(clock_type::now() - started, 500ms);
    EXPECT_EQ(ran, 0);
}

TEST_F(http_client_test, only_absolute_http_and_https_addresses_are_sent) {
    const struct {
        // A string_view made with the sv suffix keeps its full length, so the row with the NUL
        // reaches the check whole. As a plain C string it would end at "/a" and pass for a
        // supported address.
        std::string_view url;
        bool supported;
    } cases[] = {
        {"http://127.0.0.1:8080/time"sv, true},
        {"HTTPS://localhost/"sv, true},
        {"ftp://127.0.0.1/file"sv, false},
        {"file:///etc/hostname"sv, false},
        {"127.0.0.1/time"sv, false},
        {"http://"sv, false},
        {""sv, false},
        {"not an address"sv, false},
        {"http://127.0.0.1/a\0b"sv, false},  // curl would read only up to the NUL
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::http_client::is_supported_address(c.url), c.supported);
        // Supported addresses are only classified, never sent, since nothing here is set up to
        // answer them.
        if (c.supported) continue;
        const auto r = fetch({.url = std::string(c.url)});
        EXPECT_EQ(r.error, engine::http_error::connection);
        EXPECT_EQ(r.error_text, "not an http(s) address");
    }
}

TEST_F(http_client_test, a_time_out_not_above_zero_is_refused_with_its_reason) {
    const struct {
        std::chrono::milliseconds connect;
        std::chrono::milliseconds total;
        const char* why;
    } cases[] = {
        {0ms, 1000ms, "connect time-out is not above zero"},
        {1000ms, -5ms, "total time-out is not above zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        bool ran = false;
        engine::http_reply reply;
        // Sent directly and not through fetch, which would step the world before the test could
        // see that nothing has run yet.
        client().send({.url = "http://127.0.0.1:1/", .connect_timeout = c.connect, .total_timeout = c.total},
                      [&](const engine::http_reply& r) {
                          ran = true;
                          reply = r;
                      });
        EXPECT_FALSE(ran);  // even a refusal comes back in a frame, like every reply
        m_world->step(0.02f);
        ASSERT_TRUE(ran);
        EXPECT_EQ(reply.error, engine::http_error::connection);
        EXPECT_EQ(reply.error_text, c.why);
    }
}

}  // namespace

TEST_F(http_client_test, a_form_is_posted_with_its_fields_in_order_and_url_encoded) {
    // Written on the server's thread and read here only after the reply has come back, when the
    // handler is done with them.
    std::string body, type;
    auto& server = serve([&](httplib::Server& s) {
        s.Post("/form", [&](const httplib::Request& req, httplib::Response& res) {
            body = req.body;
            type = req.get_header_value("Content-Type");
            res.set_content(req.get_param_value("name") + "|" + req.get_param_value("z"), "text/plain");
        });
    });
    const auto r = fetch(engine::http_request::post_form(
        server.url("http", "/form"), {{"z", "1"}, {"a", "x y&z=w"}, {"name", "张三"}, {"e", ""}}));
    EXPECT_EQ(r.error, engine::http_error::none) << r.error_text;
    // Fields keep the given order and are not sorted. In "x y&z=w" the space becomes %20, &
    // becomes %26 and = becomes %3D; left bare, the last two would start another field. The name
    // is escaped byte by byte from its UTF-8 form, and the empty value still keeps its "e=".
    EXPECT_EQ(body, "z=1&a=x%20y%26z%3Dw&name=%E5%BC%A0%E4%B8%89&e=");
    EXPECT_EQ(type, "application/x-www-form-urlencoded");
    EXPECT_EQ(r.body, "张三|1");
}

TEST_F(http_client_test, progress_is_read_by_id_while_the_body_arrives_and_a_stall_ends_the_request) {
    gate first_half_sent, resume, stall_over;
    // The server is this test's own, so that it stops (its handlers done) before the gates they
    // wait on go: httplib may call a provider again after the client gave up.
    local_server server([&](httplib::Server& s) {
        s.Get("/slow", [&](const httplib::Request& req, httplib::Response& res) {
            // Copied into the provider below because httplib calls that after this handler has
            // returned.
            const bool stall = req.has_param("stall");
            // The announced length of 8 is the 3 bytes of the first write plus the 5 of the
            // second, so the provider is called again with offset 3 after the first.
            res.set_content_provider(8, "application/octet-stream",
                                     [&, stall](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset == 0) {
                                             sink.write("abc", 3);
                                             first_half_sent.open();
                                             return true;
                                         }
                                         if (stall)
                                             stall_over.wait();
                                         else
                                             resume.wait();
                                         sink.write("defgh", 5);
                                         return true;
                                     });
        });
    }, std::make_unique<httplib::Server>());
    std::optional<engine::http_reply> reply;
    const std::uint64_t id =
        client().send({.url = server.url("http", "/slow")}, [&](const engine::http_reply& r) { reply = r; });
    EXPECT_NE(id, 0u);
    first_half_sent.wait();
    // The bytes reach the client some time after the server wrote them, so the test steps until
    // they are counted. The server is held at its gate meanwhile, so the count cannot run past 3.
    step_until([&] { return client().progress(id).received == 3; });
    EXPECT_EQ(client().progress(id).received, 3u);
    EXPECT_EQ(client().progress(id).total, 8u);
    resume.open();
    step_until([&] { return reply.has_value(); });
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "abcdefgh");
    EXPECT_EQ(client().progress(id).received, 0u);  // ended: nothing left to read

    const auto started = clock_type::now();
    // The server again sends 3 bytes and then falls silent, so the request connects and starts
    // well but makes no progress for 1000ms.
    const auto stalled = fetch({.url = server.url("http", "/slow?stall=1"), .stall_timeout = 1000ms});
    // Lets the waiting handler go, or stopping the server would be held up until the gate's own
    // ten seconds are over.
    stall_over.open();
    EXPECT_EQ(stalled.error, engine::http_error::connection);
    EXPECT_FALSE(stalled.error_text.empty());
    EXPECT_GE(clock_type::now() - started, 1000ms);
}
