/*
 * Drives HttpUtils against a real server on the loopback interface and checks both what the
 * callbacks get and what went over the wire. A test sends a request, steps engine frames until an
 * Outcome is filled, then reads the server's record. The server answers on its own thread while
 * callbacks need frames to arrive, so waiting means stepping, not just sleeping. Static state is
 * reset around every test.
 */
#include "foundation/web/HttpUtils.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/FakeClock.h"
#include "foundation/core/StaticRegistry.h"
#include "tests/foundation/web/LoopbackServer.h"
#include "tests/support/Harness.h"

namespace {

using ropefall::HttpUtils;

// The callbacks capture this object's address, so an Outcome must stay in place and outlive its
// request. Both fields are optional so that an empty reply still counts as an arrival.
struct Outcome {
  std::optional<std::string> success;
  std::optional<std::string> failure;
  bool done() const { return success || failure; }
  HttpUtils::Callback OnSuccess() {
    return [this](const std::string& text) { success = text; };
  }
  HttpUtils::Callback OnFailure() {
    return [this](const std::string& text) { failure = text; };
  }
};

class HttpUtilsTest : public ::testing::Test {
 protected:
  // Members are built before this body and destroyed after the destructor's, so both resets run
  // while the harness and the server exist.
  HttpUtilsTest() { ropefall::StaticRegistry::ResetAll(); }
  ~HttpUtilsTest() override { ropefall::StaticRegistry::ResetAll(); }

  // Frames until the outcome arrives, for at most five seconds of real time.
  bool Await(const Outcome& outcome) {
    // The steady clock keeps the limit in real time, whatever the engine's fake clock is set to.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!outcome.done() && std::chrono::steady_clock::now() < deadline) {
      h.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return outcome.done();
  }

  test::Harness h;
  test::LoopbackServer server;
};

TEST_F(HttpUtilsTest, GetWithoutBodyArrivesInALaterFrame) {
  Outcome o;
  HttpUtils::SendRequest("GET", server.Url("/ok"), o.OnSuccess(), o.OnFailure());
  EXPECT_FALSE(o.done());  // never inside the call
  ASSERT_TRUE(Await(o));
  EXPECT_EQ(o.success, "hello");
  EXPECT_FALSE(o.failure);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_FALSE(requests[0].Has("content-type"));
  EXPECT_TRUE(requests[0].body.empty());
}

TEST_F(HttpUtilsTest, JsonBodyIsSentWithItsContentType) {
  Outcome o;
  // The non-ASCII letter shows that the text travels as unchanged bytes, with a length counted in
  // bytes and not in characters.
  const std::string json = R"({"score":12,"name":"Zoë"})";
  HttpUtils::SendRequest("POST", server.Url("/echo"), o.OnSuccess(), o.OnFailure(), json);
  ASSERT_TRUE(Await(o));
  EXPECT_EQ(o.success, json);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].Header("content-type"), "application/json");
  EXPECT_EQ(requests[0].body, json);
  // The server never sends an interim "100 Continue", so a client that announced one would hold
  // its body back and stall.
  EXPECT_FALSE(requests[0].Has("expect"));
}

TEST_F(HttpUtilsTest, EmptyJsonSendsNoBodyAndNoContentType) {
  for (const char* method : {"POST", "PUT", "DELETE"}) {
    SCOPED_TRACE(method);
    Outcome o;
    HttpUtils::SendRequest(method, server.Url("/echo"), o.OnSuccess(), o.OnFailure(), "");
    ASSERT_TRUE(Await(o));
    EXPECT_EQ(o.success, "");
    const auto requests = server.Requests();
    // One server serves all three rounds and its record grows, so the last entry is the one that
    // belongs to this method.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().method, method);
    EXPECT_FALSE(requests.back().Has("content-type"));
    EXPECT_TRUE(requests.back().body.empty());
  }
}

TEST_F(HttpUtilsTest, FailuresReachOnlyOnFailure) {
  // A port nobody listens on: bound, then closed again.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero here, which makes the system choose a free one; getsockname then reads
  // back which.
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string closed = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  close(probe);

  struct Case {
    const char* name;
    std::string method;
    std::string url;
    const char* inError;  // part of the error text, or null
  };
  const Case cases[] = {
      {"HTTP error status", "GET", server.Url("/missing"), "404"},
      {"nothing listening", "GET", closed, nullptr},
      {"file URL", "GET", "file:///etc/hostname", nullptr},
      {"redirect to a file URL", "GET", server.Url("/to-file"), nullptr},
      {"malformed URL", "GET", "http://[::1", nullptr},
      {"method that would split the request line", "GET / HTTP/1.1\r\nX-Injected: 1\r\n",
       server.Url("/ok"), "method"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome o;
    HttpUtils::SendRequest(c.method, c.url, o.OnSuccess(), o.OnFailure());
    ASSERT_TRUE(Await(o));
    EXPECT_FALSE(o.success);
    ASSERT_TRUE(o.failure);
    EXPECT_FALSE(o.failure->empty());
    if (c.inError) {
      EXPECT_NE(o.failure->find(c.inError), std::string::npos) << *o.failure;
    }
  }
  for (const auto& request : server.Requests()) EXPECT_FALSE(request.Has("x-injected"));
}

TEST_F(HttpUtilsTest, RedirectsBetweenHttpUrlsAreFollowed) {
  Outcome o;
  HttpUtils::SendRequest("GET", server.Url("/to-ok"), o.OnSuccess(), o.OnFailure());
  ASSERT_TRUE(Await(o));
  EXPECT_EQ(o.success, "hello");
}

TEST_F(HttpUtilsTest, MissingCallbacksAndThrowingCallbacksGoNoFurther) {
  // With no callbacks there is nothing to wait for; the 404 must simply pass without harm while
  // later requests run.
  HttpUtils::SendRequest("GET", server.Url("/missing"), nullptr, nullptr);
  test::LogCapture log;
  Outcome after;
  HttpUtils::SendRequest(
      "GET", server.Url("/ok"),
      [](const std::string&) { throw std::runtime_error("callback broke"); }, nullptr);
  HttpUtils::SendRequest("GET", server.Url("/ok"), after.OnSuccess(), after.OnFailure());
  ASSERT_TRUE(Await(after));
  // The request that throws may finish after the one just awaited, so frames go on until its error
  // is logged.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (log.Count(eng::LogLevel::Error, "callback broke") == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    h.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "callback broke"), 1);
  EXPECT_EQ(after.success, "hello");
}

TEST_F(HttpUtilsTest, UploadSendsOnePictureAsAMultipartForm) {
  // A zero byte and a CR LF pair sit inside the picture, so a body cut at a terminator or split by
  // lines would not match.
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, '\r', '\n', 0xFF, 0xD9};
  h.Clock().SetUtcSeconds(1700000000);
  // Ticks of the local wall clock: 100 ns since 0001-01-01.
  const int64_t ticks = 1700000000LL * 10000000LL + 621355968000000000LL;
  const std::string boundary = HttpUtils::BoundaryFor(ticks);
  // The ticks come to 638355968000000000, which is 8dbe55ee8e40000 in lower-case hex; four dashes
  // go in front.
  EXPECT_EQ(boundary, "----8dbe55ee8e40000");
  Outcome o;
  HttpUtils::SendPostRequest(server.Url("/echo"), jpeg, "shot.jpg", o.OnSuccess(), o.OnFailure());
  ASSERT_TRUE(Await(o));
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].Header("content-type"), "multipart/form-data; boundary=" + boundary);
  // The delimiter adds two dashes to the boundary's own four, and the closing one adds two more at
  // its end.
  const std::string expected =
      "\r\n--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"picture\"; filename=\"shot.jpg\"\r\n"
      "Content-Type: image/jpeg\r\n\r\n" +
      std::string(jpeg.begin(), jpeg.end()) + "\r\n--" + boundary + "--\r\n";
  EXPECT_EQ(requests[0].body, expected);
  EXPECT_EQ(o.success, expected);
}

TEST_F(HttpUtilsTest, FileNameCannotBreakOutOfItsPartHeader) {
  const std::string body = HttpUtils::MultipartBody("----b", {1, 2}, "a\"b\r\nX-Evil: 1.jpg");
  // The quote becomes %22 and the line break %0D%0A, so the rest of the name stays inside the
  // quotes on the same header line.
  EXPECT_NE(body.find("filename=\"a%22b%0D%0AX-Evil: 1.jpg\"\r\n"), std::string::npos);
  EXPECT_EQ(body.find("\r\nX-Evil"), std::string::npos);
}

TEST_F(HttpUtilsTest, InstanceIsOneServiceObject) {
  HttpUtils* first = HttpUtils::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject()->Name(), "HttpUtils");
  EXPECT_EQ(HttpUtils::Instance(), first);
  eng::Destroy(first->GetGameObject());
  // Destruction is completed by a frame, after which Instance must give a living object again
  // rather than the dead one.
  h.Step();
  HttpUtils* second = HttpUtils::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->IsAlive());
}

TEST_F(HttpUtilsTest, RequestEndsQuietlyWithItsServiceObject) {
  Outcome o;
  HttpUtils::SendRequest("GET", server.Url("/ok"), o.OnSuccess(), o.OnFailure());
  h.Step();
  eng::Destroy(HttpUtils::Instance()->GetGameObject());
  // Fifty frames with 2 ms pauses give a loopback reply at least 100 ms to come in, so silence
  // here means the callbacks were dropped, not just late.
  for (int i = 0; i < 50; ++i) {
    h.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(o.done());
}

}  // namespace
