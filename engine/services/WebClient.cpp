/*
 * Sends every GET through the one virtual Fetch, which a subclass supplies, and adds picture
 * loading on top. GetImage reads the limits from the settings, hands the body to the injected
 * decoder and then checks the result itself. Each failure ends as text in WebImage::error, so done
 * gets the same kind of answer whatever went wrong.
 */
#include "engine/services/WebClient.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Settings.hpp"

namespace {
constexpr int kDefaultImageMaxBytes = 2 << 20;
constexpr int kDefaultImageMaxPixels = 1024 * 1024;

// Checks what a decoder handed back, so a faulty one cannot overrun a texture.
std::string CheckDecoded(const RgbaImage& image, std::size_t maxPixels) {
  if (image.width <= 0 || image.height <= 0) return "image has no pixels";
  // Widened before multiplying: 50000 x 50000 is 2,500,000,000, more than a 32-bit int can hold.
  const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (pixels > maxPixels) return "image too large";
  if (image.pixels.size() != pixels * 4) return "image decoder returned a wrong pixel count";
  return {};
}
}  // namespace

void WebClient::Get(const std::string& url, ResponseCallback done, std::size_t maxBytes) {
  Fetch(url, maxBytes, std::move(done));
}

std::string WebClient::ProbeUrl() {
  return Settings::GetString("net.probeUrl");
}

void WebClient::Probe(ResponseCallback done) {
  const std::string url = ProbeUrl();
  if (url.empty()) Log::Error("web: the setting net.probeUrl is empty");
  Fetch(url, kDefaultMaxBytes, std::move(done));
}

void WebClient::GetImage(const std::string& url, ImageCallback done) {
  // Zero or a negative setting becomes 0. A plain cast of -1 would give the largest std::size_t
  // and so lift the limit.
  const int maxBytes = Settings::GetInt("net.imageMaxBytes", kDefaultImageMaxBytes);
  const int maxPixels = Settings::GetInt("net.imageMaxPixels", kDefaultImageMaxPixels);
  // The decoder is taken now: one set later does not change a download already started.
  Fetch(url, static_cast<std::size_t>(maxBytes > 0 ? maxBytes : 0),
        [decoder = decoder_, maxPixels = static_cast<std::size_t>(maxPixels > 0 ? maxPixels : 0),
         done = std::move(done)](const WebResponse& response) {
          WebImage result;
          if (!response.ok()) {
            result.error = response.error;
            result.networkError = true;
          } else if (!decoder) {
            result.error = "no image decoder";
          } else if (!decoder(response.body, maxPixels, result.image, result.error)) {
            // ok() looks only at the error text, so without this a decoder that fails silently
            // would pass as a success.
            if (result.error.empty()) result.error = "image could not be decoded";
          } else {
            result.error = CheckDecoded(result.image, maxPixels);
          }
          if (!result.ok()) {
            Log::Warning("web: picture not loaded: ", result.error);
            result.image = {};
          }
          done(result);
        });
}
