/*
 * Fetches pictures over http and https with libcurl and turns them into sprites. Fetch files a
 * ticket with its callback and queues a Job; WorkerLoop transfers and decodes it on its own thread
 * and queues a Finished; DeliverFinished, at the start of a frame, registers the pixels and runs
 * the callback. The queues between the two threads are guarded by mutex_, while waiting_ belongs
 * to the game thread and decides whether a result is still wanted. Refusals take the same road
 * back as pictures, so a caller has one path to handle.
 */
#include "platform/net/PictureDownloader.h"

#ifndef FD_NO_CURL
#include <curl/curl.h>
#endif

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Resets.h"
#include "platform/net/PictureDecoder.h"
#include "platform/render/SpriteLibrary.h"

namespace platform {
namespace {

// Never reset within a process: a picture kept past its engine must not free a
// later engine's picture of the same name when it is dropped.
std::atomic<uint64_t> gNextPicture{1};

std::string Clip(std::string_view text, size_t maxBytes = 200) {
  if (text.size() <= maxBytes) return std::string(text);
  // A cut inside a UTF-8 character moves back to that character's first byte: when a three-byte
  // one starts at 199, `cut` goes from 200 to 199 and 199 bytes are kept before the dots.
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a whole character
  return std::string(text.substr(0, cut)) + "...";
}

// The scheme must be given and be http or https; curl is told the same, for
// redirects too, so this is only for a clear refusal before anything starts.
bool WebAddress(std::string_view url) {
  std::string head(url.substr(0, std::min<size_t>(url.size(), 8)));
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

#ifndef FD_NO_CURL
void InitCurlOnce() {
  // A local static is initialised once even when threads race to it, so libcurl's global set-up
  // runs a single time however many downloaders are made.
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}
#endif

}  // namespace

// ---- DownloadedPicture -------------------------------------------------------

DownloadedPicture::DownloadedPicture(std::string sprite, int width, int height)
    : sprite_(std::move(sprite)), width_(width), height_(height) {}

DownloadedPicture::~DownloadedPicture() { Reset(); }

DownloadedPicture::DownloadedPicture(DownloadedPicture&& o) noexcept
    : sprite_(std::move(o.sprite_)), width_(o.width_), height_(o.height_) {
  // A moved-from string may still hold text; left so, the destructor of `o` would remove the
  // sprite that now belongs here.
  o.sprite_.clear();
}

DownloadedPicture& DownloadedPicture::operator=(DownloadedPicture&& o) noexcept {
  if (this != &o) {
    // The sprite held so far goes first, as its name is about to be overwritten and nothing could
    // remove it afterwards. The self check keeps a self-move from dropping its own sprite.
    Reset();
    sprite_ = std::move(o.sprite_);
    width_ = o.width_;
    height_ = o.height_;
    o.sprite_.clear();
  }
  return *this;
}

void DownloadedPicture::Reset() {
  if (!sprite_.empty()) SpriteLibrary::Get().RemovePicture(sprite_);
  sprite_.clear();
  width_ = height_ = 0;
}

// ---- PictureDownloader -------------------------------------------------------

PictureDownloader* PictureDownloader::Current() {
  return Engine::Exists() ? Engine::Get().GetSystem<PictureDownloader>() : nullptr;
}

void PictureDownloader::ResetState() { SpriteLibrary::Get().RemovePictures(); }

// ---- the worker's side --------------------------------------------------------

struct PictureDownloader::Job {
  uint64_t ticket = 0;
  std::string url;
  Bytes body;
  size_t maxBytes = 0;
  bool tooBig = false;
  char error[256] = {};  // CURL_ERROR_SIZE
  void* easy = nullptr;  // the transfer's CURL handle
};

#ifdef FD_NO_CURL
// Without curl no thread is started and Fetch refuses each address, yet the refusals still reach
// their callbacks through DeliverFinished.
PictureDownloader::PictureDownloader(PictureLimits limits) : limits_(limits) {}
PictureDownloader::~PictureDownloader() = default;
void PictureDownloader::Wake() {}
void PictureDownloader::WorkerLoop() {}
#else
static_assert(sizeof(PictureDownloader::Job::error) >= CURL_ERROR_SIZE);

namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<PictureDownloader::Job*>(user);
  const size_t n = size * count;
  // Tested before the bytes are added, so the body never grows past maxBytes; exactly maxBytes is
  // allowed. The flag keeps the reason, since curl itself would report only a failed write.
  if (job->body.size() + n > job->maxBytes) {
    job->tooBig = true;
    return 0;  // anything but n ends the transfer
  }
  job->body.insert(job->body.end(), data, data + n);
  return n;
}

}  // namespace

PictureDownloader::PictureDownloader(PictureLimits limits) : limits_(limits) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { WorkerLoop(); });
}

PictureDownloader::~PictureDownloader() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // Cuts short a poll that could otherwise last a second. The multi handle is cleaned up only
  // after the join, because the loop uses it until its end.
  Wake();
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void PictureDownloader::Wake() {
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}
#endif

uint64_t PictureDownloader::Fetch(std::string url, Done done) {
  const uint64_t ticket = nextTicket_++;
  // Even an address about to be refused is listed, since DeliverFinished finds the callback here.
  // The new entry therefore counts in pending(), hence the `>` below: with a limit of 16, the
  // seventeenth is refused.
  waiting_.emplace_back(ticket, std::move(done));
  std::string refusal;
  if (url.size() > limits_.maxUrlBytes)
    refusal = fmt::format("an address of {} bytes, more than {}", url.size(), limits_.maxUrlBytes);
  else if (!WebAddress(url))
    refusal = "only http and https addresses are fetched";
  else if (pending() > limits_.maxInFlight)
    refusal = fmt::format("{} downloads already under way", limits_.maxInFlight);
#ifdef FD_NO_CURL
  else
    refusal = "this build downloads no pictures";
#endif
  std::lock_guard lock(mutex_);
  if (!refusal.empty()) {
    finished_.push_back({ticket, std::move(url), {}, std::move(refusal)});
    return ticket;
  }
  auto job = std::make_unique<Job>();
  job->ticket = ticket;
  job->url = std::move(url);
  job->maxBytes = limits_.maxBytes;
  incoming_.push_back(std::move(job));
  Wake();
  return ticket;
}

void PictureDownloader::Cancel(uint64_t ticket) {
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == ticket; });
  if (it == waiting_.end()) return;
  // Dropping the entry is what makes the cancel final; telling the worker only spares it the rest
  // of the transfer or the decode.
  waiting_.erase(it);
  std::lock_guard lock(mutex_);
  cancelled_.push_back(ticket);
  Wake();
}

void PictureDownloader::CancelAll() {
  // Cancel erases from waiting_, so the tickets are copied before any of them is cancelled.
  std::vector<uint64_t> tickets;
  for (const auto& w : waiting_) tickets.push_back(w.first);
  for (uint64_t t : tickets) Cancel(t);
}

size_t PictureDownloader::pending() const { return waiting_.size(); }

void PictureDownloader::BeginFrame() { DeliverFinished(); }

void PictureDownloader::DeliverFinished() {
  {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return;
    // The swap lets callbacks run without the lock, so they may call Fetch or Cancel, which take
    // the same mutex. A refusal from such a Fetch lands in finished_ and waits for a later
    // delivery.
    batch_.swap(finished_);
  }
  for (Finished& f : batch_) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == f.ticket; });
    if (it == waiting_.end()) continue;  // cancelled: nobody wants it
    // Taken out and erased before the call, because a callback that fetches or cancels changes
    // waiting_ and would leave `it` invalid.
    Done done = std::move(it->second);
    waiting_.erase(it);
    PictureResult result = Register(f);
    if (!result.ok()) Log::Warningf("picture: {}: refused: {}", Clip(f.url), result.error);
    if (done) done(std::move(result));
  }
  batch_.clear();
}

PictureResult PictureDownloader::Register(Finished& f) {
  PictureResult r;
  r.url = f.url;
  if (!f.error.empty()) {
    r.error = std::move(f.error);
    return r;
  }
  const int w = f.picture.width, h = f.picture.height;
  std::string name = fmt::format("downloaded/picture-{}", gNextPicture++);
  SpriteLibrary::Get().AddPicture(name, std::move(f.picture.rgba), w, h);
  r.picture = DownloadedPicture(std::move(name), w, h);
  return r;
}

#ifndef FD_NO_CURL
bool PictureDownloader::Cancelled(uint64_t ticket) const {
  std::lock_guard lock(mutex_);
  // Holds only the cancels made since the loop last took the list; earlier ones have already ended
  // their transfers.
  return std::find(cancelled_.begin(), cancelled_.end(), ticket) != cancelled_.end();
}

void PictureDownloader::WorkerLoop() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  DecodeLimits decodeLimits;
  decodeLimits.maxSide = limits_.maxSide;
  decodeLimits.maxPixels = uint64_t(limits_.maxSide) * uint64_t(limits_.maxSide);
  std::map<uint64_t, std::unique_ptr<Job>> active;
  auto end = [&](std::map<uint64_t, std::unique_ptr<Job>>::iterator it) {
    // The handle leaves the multi before it is cleaned up, and the Job is freed last because the
    // handle points into it.
    curl_multi_remove_handle(multi, static_cast<CURL*>(it->second->easy));
    curl_easy_cleanup(static_cast<CURL*>(it->second->easy));
    return active.erase(it);
  };
  for (;;) {
    std::vector<std::unique_ptr<Job>> incoming;
    std::vector<uint64_t> cancelled;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      incoming.swap(incoming_);
      cancelled.swap(cancelled_);
    }
    for (uint64_t t : cancelled)
      if (auto it = active.find(t); it != active.end()) end(it);
    for (auto& job : incoming) {
      // A ticket fetched and cancelled between two rounds is in both lists; it was not yet active
      // above, so it is dropped here before it starts.
      if (std::find(cancelled.begin(), cancelled.end(), job->ticket) != cancelled.end()) continue;
      CURL* e = curl_easy_init();
      if (!e) {
        std::lock_guard lock(mutex_);
        finished_.push_back({job->ticket, job->url, {}, "no transfer could be set up"});
        continue;
      }
      job->easy = e;
      curl_easy_setopt(e, CURLOPT_URL, job->url.c_str());
      curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
      curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
      curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
      curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
      // A status of 400 or more becomes an error, so a server's error page is not taken for a
      // picture.
      curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
      curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost");  // loopback never goes through a proxy
      curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
      // The Job stays at its heap address when its unique_ptr moves into `active`, so the pointers
      // given to curl here stay valid.
      curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
      curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->error);
      curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
      curl_multi_add_handle(multi, e);
      const uint64_t ticket = job->ticket;
      active.emplace(ticket, std::move(job));
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Job* job = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&job));
      auto it = active.find(job->ticket);
      Finished f{job->ticket, job->url, {}, {}};
      // Copied now, since removing the handle in end() invalidates `msg`; the body, ticket and
      // address are likewise taken out of the Job before it is freed.
      const CURLcode code = msg->data.result;
      if (job->tooBig || code == CURLE_FILESIZE_EXCEEDED)
        f.error = fmt::format("more than {} bytes", limits_.maxBytes);
      else if (code == CURLE_TOO_MANY_REDIRECTS)
        f.error = fmt::format("more than {} redirects", limits_.maxRedirects);
      else if (code != CURLE_OK)
        f.error = job->error[0] ? std::string(job->error) : std::string(curl_easy_strerror(code));
      Bytes body = std::move(job->body);
      end(it);
      if (f.error.empty() && !Cancelled(f.ticket)) {
        // Decoded here, never on the game thread: a hostile picture costs this
        // thread a bounded decode and no frame anything.
        std::optional<DecodedPicture> picture = DecodePicture(body, decodeLimits, f.error);
        if (picture) f.picture = std::move(*picture);
      }
      std::lock_guard lock(mutex_);
      finished_.push_back(std::move(f));
    }
    // Sleeps until a transfer has something to do, the time runs out or Wake interrupts it, so a
    // new Fetch or Cancel need not wait out the second.
    curl_multi_poll(multi, nullptr, 0, running > 0 ? 100 : 1000, nullptr);
  }
  while (!active.empty()) end(active.begin());
}
#endif

namespace {
[[maybe_unused]] const bool kResetRegistered =
    RegisterReset(ResetScope::Engine, "downloaded pictures", &PictureDownloader::ResetState);
}  // namespace

}  // namespace platform
