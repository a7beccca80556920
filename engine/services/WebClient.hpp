#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The answer to a web request.
struct WebResponse {
  int status = 0;  // HTTP status; 0 when no answer came
  std::string body;
  // Empty on success; else a network fault, "HTTP <status>" for an error status, or
  // "response too large".
  std::string error;
  bool ok() const { return error.empty(); }
};

// A picture as a texture would hold it: 4 bytes (RGBA) a pixel, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

struct WebImage {
  RgbaImage image;
  std::string error;          // empty on success
  bool networkError = false;  // the download itself failed (not the decoding)
  bool ok() const { return error.empty(); }
};

// Turns downloaded bytes (PNG) into RGBA. It must refuse an image of more than maxPixels
// before it allocates it, so a small file cannot claim a huge picture.
using ImageDecoder =
    std::function<bool(std::string_view bytes, std::size_t maxPixels, RgbaImage& out, std::string& error)>;

// Web requests (GET). Every callback runs on the logic thread in a later frame.
class WebClient {
 public:
  using ResponseCallback = std::function<void(const WebResponse&)>;
  using ImageCallback = std::function<void(const WebImage&)>;
  static constexpr std::size_t kDefaultMaxBytes = 8u << 20;

  virtual ~WebClient() = default;

  void Get(const std::string& url, ResponseCallback done, std::size_t maxBytes = kDefaultMaxBytes);
  // GETs the connectivity probe page (setting "net.probeUrl"); any error means no connection.
  void Probe(ResponseCallback done);
  static std::string ProbeUrl();
  // Downloads a picture and decodes it; refused over "net.imageMaxBytes" bytes or
  // "net.imageMaxPixels" pixels, or when no decoder is set.
  void GetImage(const std::string& url, ImageCallback done);
  void SetImageDecoder(ImageDecoder decoder) { decoder_ = std::move(decoder); }

 protected:
  // Starts the request; done is posted to the service queue when the answer is complete.
  virtual void Fetch(const std::string& url, std::size_t maxBytes, ResponseCallback done) = 0;

 private:
  ImageDecoder decoder_;
};
