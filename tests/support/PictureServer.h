#pragma once
// A loopback HTTP server with one path for each way a picture server can go
// wrong, and the pictures to serve, made in memory. Header-only: only tests
// that link the engine's net module include it.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/net/LoopbackHttpServer.h"

namespace testing_support {

// A w x h picture, encoded (PNG, or JPEG when `jpeg`), in a flat colour.
inline std::string EncodePicture(int w, int h, bool jpeg = false) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 160, 220, 255));
  std::vector<char> buffer(size_t{8} << 20);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
  const auto size = SDL_RWtell(rw);
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  if (rc != 0 || size <= 0) return {};
  return std::string(buffer.data(), static_cast<size_t>(size));
}

// The opening of a PNG that says it is w x h pixels, and nothing after it.
inline std::string PngHeaderOnly(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  auto be32 = [&](uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  be32(13);
  b += "IHDR";
  be32(w);
  be32(h);
  b += std::string("\x08\x06\x00\x00\x00", 5);
  be32(0);  // CRC: never read, the size is refused first
  return b;
}

// A 16 x 16 PNG whose second chunk (a background colour) says it is 1000
// bytes long where the body ends: 41 bytes in all. A decoder that takes a
// short read for a checksum to warn about, again and again, never returns.
inline std::string PngChunkPastTheEnd() {
  std::string b = PngHeaderOnly(16, 16);
  uint32_t crc = 0xFFFFFFFFu;  // the header's real checksum, so only the chunk after it is wrong
  for (size_t i = 12; i < 29; ++i) {
    crc ^= static_cast<unsigned char>(b[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  crc = ~crc;
  b.resize(29);
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  b += std::string("\x00\x00\x03\xE8", 4);
  b += "bKGD";
  return b;
}

// The opening of a 257 x 257 JPEG (start, a frame header whose length and
// sizes hold no zero byte) and then a vector drawing of that size: an image
// library that sniffs for its formats takes it for a picture.
inline std::string SvgBehindJpegHeader() {
  std::string b("\xFF\xD8\xFF\xC0\x01\x01\x08\x01\x01\x01\x01", 11);
  b += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"257\" height=\"257\">"
       "<rect width=\"257\" height=\"257\" fill=\"red\"/></svg>\n";
  return b;
}

// Paths: /good.png (64 x 32), /good.jpg (40 x 20), /missing (404), /loop
// (redirects to itself), /hop1 .. /hop3 (three redirects to /good.png), /hop0
// (four), /to-file (redirects to a file:// address), /big (10 MB, length said),
// /big-unsized (10 MB, no length), /stall (headers, then silence), /silent
// (not even headers), /text (not a picture), /huge.png (100000 x 100000
// header), /cut.png (a PNG cut short), /past-end.png (PngChunkPastTheEnd),
// /svg.jpg (SvgBehindJpegHeader).
inline platform::LoopbackHttpServer::Response Reply(int status, std::string type, std::string body) {
  platform::LoopbackHttpServer::Response r;
  r.status = status;
  r.contentType = std::move(type);
  r.body = std::move(body);
  return r;
}

class PictureServer {
 public:
  PictureServer() {
    using Response = platform::LoopbackHttpServer::Response;
    server.Start();
    goodPng = EncodePicture(64, 32);
    Route("/good.png", Reply(200, "image/png", goodPng));
    Route("/good.jpg", Reply(200, "image/jpeg", EncodePicture(40, 20, true)));
    auto redirect = [](std::string to) {
      Response r = Reply(302, "text/plain", "");
      r.headers = {{"Location", std::move(to)}};
      return r;
    };
    Route("/loop", redirect("/loop"));
    Route("/hop0", redirect("/hop1"));
    Route("/hop1", redirect("/hop2"));
    Route("/hop2", redirect("/hop3"));
    Route("/hop3", redirect("/good.png"));
    Route("/to-file", redirect("file:///etc/passwd"));
    const std::string tenMegabytes(size_t{10} << 20, 'x');
    Route("/big", Reply(200, "image/png", tenMegabytes));
    Response unsized = Reply(200, "image/png", tenMegabytes);
    unsized.sendLength = false;
    Route("/big-unsized", unsized);
    Response stall = Reply(200, "image/png", goodPng);
    stall.stallAfterHeaders = true;
    Route("/stall", stall);
    Response silent = Reply(200, "image/png", goodPng);
    silent.stallBeforeHeaders = true;
    Route("/silent", silent);
    Route("/text", Reply(200, "image/png", "<html>an error page, not a picture</html>"));
    Route("/huge.png", Reply(200, "image/png", PngHeaderOnly(100000, 100000)));
    Route("/cut.png", Reply(200, "image/png", goodPng.substr(0, goodPng.size() / 2)));
    Route("/past-end.png", Reply(200, "image/png", PngChunkPastTheEnd()));
    Route("/svg.jpg", Reply(200, "image/jpeg", SvgBehindJpegHeader()));
  }

  void Route(std::string path, platform::LoopbackHttpServer::Response r) { server.Route(std::move(path), std::move(r)); }
  std::string Url(std::string_view path) const { return server.Url(path); }

  platform::LoopbackHttpServer server;
  std::string goodPng;
};

// Steps the engine's frames (real time passing: the network needs it) until
// `done` holds or `seconds` of real time have gone.
inline bool FramesUntil(platform::Engine& engine, const std::function<bool()>& done, double seconds = 5) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace testing_support
