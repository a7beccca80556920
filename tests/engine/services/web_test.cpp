/*
 * Checks the two web clients end to end: a request is started, the world is stepped, and the
 * answer left by the callback is inspected. LocalWebClient is driven without a network, through a
 * responder lambda, an offline switch and a stub picture decoder. HttpWebClient is driven against
 * a real server on the loopback address. Both answer later through a callback, so a test has to
 * call Step after a request before it reads the result.
 */
#include <gtest/gtest.h>

// The same switches the packaged library was built with, so both sides agree on its types.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <optional>
#include <thread>

#include "engine/core/Settings.hpp"
#include "engine/services/HttpWebClient.hpp"
#include "engine/services/LocalWebClient.hpp"
#include "tests/engine/services/ServicesWorld.hpp"

namespace {
// Starts a request and steps twice so that the callback can run; the result is empty if no answer
// came by then. The callback writes to a local here, so the answer has to arrive before this
// returns. The default cap is 1 << 20, or 1048576 bytes.
std::optional<WebResponse> Fetch(ServicesWorld& w, WebClient& web, const std::string& url,
                                 std::size_t cap = 1 << 20) {
  std::optional<WebResponse> got;
  web.Get(
      url, [&](const WebResponse& r) { got = r; }, cap);
  w.Step(2);
  return got;
}

// A decoder stand-in: the bytes "WxH" make a picture of that size; "lie" returns too few pixels.
bool StubDecoder(std::string_view bytes, std::size_t maxPixels, RgbaImage& out, std::string& error) {
  // A 4x4 picture needs 4 * 4 * 4 = 64 bytes. Here 8 are handed over with a success result, so the
  // mismatch is left for the caller to catch.
  if (bytes == "lie") {
    out = {4, 4, std::vector<std::uint8_t>(8)};
    return true;
  }
  int width = 0, height = 0;
  if (std::sscanf(std::string(bytes).c_str(), "%dx%d", &width, &height) != 2) {
    error = "not a picture";
    return false;
  }
  if (static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > maxPixels) {
    error = "image too large";
    return false;
  }
  out = {width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255)};
  return true;
}
}  // namespace

TEST(Web, TheProbeFailsWithoutANetwork) {
  ServicesWorld w;
  Settings::Set("net.probeUrl", "http://probe.test/ok");
  auto web = std::make_shared<LocalWebClient>();
  std::optional<WebResponse> probe;
  web->Probe([&](const WebResponse& r) { probe = r; });
  w.Step(2);
  ASSERT_TRUE(probe);
  EXPECT_TRUE(probe->ok());
  EXPECT_EQ(probe->status, 200);

  web->SetOffline(true);
  // Cleared so that the check below proves a second callback came.
  probe.reset();
  web->Probe([&](const WebResponse& r) { probe = r; });
  w.Step(2);
  ASSERT_TRUE(probe);
  EXPECT_FALSE(probe->ok());
  EXPECT_EQ(probe->status, 0);
}

TEST(Web, TheResponderAnswersOtherAddressesAndErrorsAreReported) {
  ServicesWorld w;
  auto web = std::make_shared<LocalWebClient>();
  web->SetResponder([](const std::string& url) -> std::optional<WebResponse> {
    if (url == "http://backend/doc") return WebResponse{200, "{\"a\":1}", ""};
    if (url == "http://backend/broken") return WebResponse{500, "oops", ""};
    return std::nullopt;
  });
  auto doc = Fetch(w, *web, "http://backend/doc");
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->ok());
  EXPECT_EQ(doc->body, "{\"a\":1}");
  EXPECT_EQ(Fetch(w, *web, "http://backend/broken")->error, "HTTP 500");
  EXPECT_EQ(Fetch(w, *web, "http://backend/missing")->error, "HTTP 404");
  // The body is 7 bytes, over the cap of 3, so a 200 answer still becomes an error.
  EXPECT_EQ(Fetch(w, *web, "http://backend/doc", 3)->error, "response too large");
}

TEST(Web, PicturesAreDecodedWithinTheirCaps) {
  ServicesWorld w;
  // A 65-byte body is one over this byte cap. 64x32 is 2048 pixels and fits the pixel cap; 200x200
  // is 40000 and does not.
  Settings::Set("net.imageMaxBytes", "64");
  Settings::Set("net.imageMaxPixels", "10000");
  auto web = std::make_shared<LocalWebClient>();
  web->SetResponder([](const std::string& url) -> std::optional<WebResponse> {
    // Echoes the last path segment as the body, so a case picks its picture bytes through the
    // address.
    return WebResponse{200, url.substr(url.rfind('/') + 1), ""};
  });
  struct Case {
    std::string body;
    bool decoder;
    std::string error;  // empty: a picture
  };
  const Case cases[] = {
      {"64x32", true, ""},
      {"200x200", true, "image too large"},  // pixels over the cap: refused by the decoder
      {"lie", true, "image decoder returned a wrong pixel count"},
      {std::string(65, '1'), true, "response too large"},
      {"junk", true, "not a picture"},
      {"8x8", false, "no image decoder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    web->SetImageDecoder(c.decoder ? ImageDecoder(StubDecoder) : ImageDecoder());
    std::optional<WebImage> got;
    web->GetImage("http://pictures/" + c.body, [&](const WebImage& image) { got = image; });
    w.Step(2);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->error, c.error);
    // Going over the byte cap counts as a network error; a missing decoder or a picture that fails
    // to decode does not.
    EXPECT_EQ(got->networkError, c.error == "response too large");
    if (c.error.empty()) {
      EXPECT_EQ(got->image.width, 64);
      EXPECT_EQ(got->image.height, 32);
      EXPECT_EQ(got->image.pixels.size(), 64u * 32u * 4u);
    } else {
      EXPECT_TRUE(got->image.pixels.empty());
    }
  }
}

TEST(Web, TheLocalPictureIsServedWithoutANetwork) {
  ServicesWorld w;
  auto web = std::make_shared<LocalWebClient>();
  auto got = Fetch(w, *web, "local://picture/local-player/picture?type=large");
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok());
  EXPECT_EQ(got->body.substr(1, 3), "PNG");
}

TEST(Web, HttpRequestsRunOnWorkersAndAnswerOnTheLogicThread) {
  ServicesWorld w;
  httplib::Server server;
  server.Get("/ping",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
  server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(5000, 'x'), "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  auto web = std::make_shared<HttpWebClient>(Services::SharedQueue());
  struct Case {
    std::string url;
    std::size_t cap;
    int status;
    std::string body;
    bool ok;
  };
  const Case cases[] = {
      {base + "/ping", 1000, 200, "pong", true},
      {base + "/missing", 1000, 404, "", false},
      {base + "/big", 1000, 0, "", false},  // over the cap
      {"ftp://127.0.0.1/file", 1000, 0, "", false},
  };
  const auto logic = std::this_thread::get_id();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::optional<WebResponse> got;
    std::thread::id answeredOn;
    web->Get(
        c.url, [&](const WebResponse& r) { got = r, answeredOn = std::this_thread::get_id(); }, c.cap);
    // Waits until the worker has finished. The answer must still be undelivered then, since the
    // callback is to run inside Step, on this thread.
    web->WaitIdle();
    EXPECT_FALSE(got) << "delivered on the worker";
    w.Step(2);
    ASSERT_TRUE(got);
    EXPECT_EQ(answeredOn, logic);
    EXPECT_EQ(got->ok(), c.ok) << got->error;
    // A status of 0 in the table marks a request that fails without a usable HTTP answer; the
    // status is then left unchecked.
    if (c.status) {
      EXPECT_EQ(got->status, c.status);
    }
    if (c.ok) {
      EXPECT_EQ(got->body, c.body);
    }
  }
  // Stopping the server makes listen_after_bind return, without which the join would wait for
  // ever.
  server.stop();
  serving.join();
}
