/*
 * Decodes a folder's pictures on worker threads and hands each one to the Load that asks for it.
 * The first Load lists the files before any worker exists; once workers run, the list keeps its
 * length and order, and mutex_ guards the job states, the images and heldBytes_. A job goes from
 * Queued through Decoding and Done to Taken, or straight from Queued to Taken when the ask gets
 * there first. begun_ is read and set outside mutex_, so calls to Load must not overlap.
 */
#include "platform/canvas/ImageReadAhead.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <pthread.h>
#endif

namespace platform {

namespace {

// A folder of far more files than the game's 29, or a large file, is not worth guessing at.
constexpr std::size_t kMaxFiles = 64;
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;
// Decoded pictures no ask has taken yet; past this the workers stop, and the asks decode their own.
constexpr std::size_t kMaxHeldBytes = std::size_t{64} << 20;
constexpr int kMaxWorkers = 3;
#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;  // the page's build has none
#else
constexpr bool kThreads = true;
#endif

// Added when a worker finishes and subtracted when an ask takes the image, so both must see the
// same sizes. A 100 x 100 picture counts 40,000 + 10,000 bytes plus its runs; the two row tables
// are left out.
std::size_t BytesOf(const Image& image) {
  return image.pixels.size() * sizeof(std::uint32_t) + image.alpha.size() + image.runs.size() * sizeof(ImageRun);
}

// Through char8_t, so that the bytes are read as UTF-8 even where narrow paths use another
// encoding, as on Windows.
std::filesystem::path PathOf(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

#ifdef __EMSCRIPTEN__
struct ImageReadAhead::Workers {
  bool Start(ImageReadAhead&) { return false; }
  void Join() {}
};
#else
struct ImageReadAhead::Workers {
  std::vector<pthread_t> threads;

  static void* Run(void* readAhead) {
    static_cast<ImageReadAhead*>(readAhead)->Work();
    return nullptr;
  }
  bool Start(ImageReadAhead& readAhead) {
    for (int i = 0; i < readAhead.workerCount_; ++i) {
      pthread_t thread{};
      if (pthread_create(&thread, nullptr, Run, &readAhead) != 0) break;  // fewer workers, or none
      threads.push_back(thread);
    }
    return !threads.empty();
  }
  void Join() {
    for (const pthread_t thread : threads) pthread_join(thread, nullptr);
    threads.clear();
  }
};
#endif

int ImageReadAhead::WorkersFor(unsigned cores) {
  if (!kThreads) return 0;
  // One core is left to the asking thread: 1 core gives 0 workers, 3 give 2, 16 give 3. An unknown
  // count of 0 gives -1, clamped to 0.
  return std::clamp(static_cast<int>(cores) - 1, 0, kMaxWorkers);
}

ImageReadAhead::ImageReadAhead(int workers) : workerCount_(workers), workers_(std::make_unique<Workers>()) {}

ImageReadAhead::~ImageReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // Joined with the mutex released: a worker in mid-decode needs it to store its picture before it
  // sees stopping_.
  workers_->Join();
}

void ImageReadAhead::Begin(const std::string& firstPath) {
  begun_ = true;
  if (!kThreads || workerCount_ <= 0) return;  // and without threads, none of this is in the program
  const std::filesystem::path first = PathOf(firstPath);
  folder_ = first.parent_path();
  std::error_code error;
  std::filesystem::directory_iterator entries(folder_.empty() ? "." : folder_, error);
  for (; !error && entries != std::filesystem::directory_iterator() && jobs_.size() < kMaxFiles;
       entries.increment(error)) {
    const std::filesystem::directory_entry& entry = *entries;
    std::error_code unreadable;
    if (!entry.is_regular_file(unreadable)) continue;
    const std::uintmax_t bytes = entry.file_size(unreadable);
    if (unreadable || bytes > kMaxFileBytes) continue;
    const std::filesystem::path name = entry.path().filename();
    if (name == first.filename()) continue;  // the first ask decodes its own
    jobs_.push_back({name, TextOf(folder_ / name), bytes, JobState::Queued, nullptr});
  }
  // The largest first, so that the longest decodes are under way while the asks take the small ones.
  std::stable_sort(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) { return a.bytes > b.bytes; });
  // Started last, because the list is built without the lock.
  if (!jobs_.empty() && !workers_->Start(*this)) jobs_.clear();
}

void ImageReadAhead::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Checked before a decode, so pictures already under way can carry the total past the limit. A
    // worker that leaves here does not come back when asks free memory.
    if (stopping_ || heldBytes_ >= kMaxHeldBytes) return;
    const auto next =
        std::find_if(jobs_.begin(), jobs_.end(), [](const Job& job) { return job.state == JobState::Queued; });
    if (next == jobs_.end()) return;
    // Claimed before the lock is released, so no other worker or ask decodes this file too.
    next->state = JobState::Decoding;
    const std::string path = next->path;
    lock.unlock();
    std::unique_ptr<Image> image = LoadImageFile(path);
    lock.lock();
    if (image) heldBytes_ += BytesOf(*image);
    // A failed decode stores nullptr and is still Done; otherwise an ask waiting for it would
    // never wake.
    next->image = std::move(image);
    next->state = JobState::Done;
    changed_.notify_all();
  }
}

std::unique_ptr<Image> ImageReadAhead::Load(const std::string& path) {
  if (!kThreads) return LoadImageFile(path);
  if (!begun_) Begin(path);
  const std::filesystem::path asked = PathOf(path);
  std::unique_lock lock(mutex_);
  const auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& candidate) {
    // Folders are compared as spelled, and a Taken job no longer matches, so a second ask for the
    // same file decodes it afresh.
    return candidate.state != JobState::Taken && candidate.name == asked.filename() && asked.parent_path() == folder_;
  });
  if (job == jobs_.end() || job->state == JobState::Queued) {
    if (job != jobs_.end()) job->state = JobState::Taken;  // no worker begins it now
    lock.unlock();
    return LoadImageFile(path);
  }
  changed_.wait(lock, [&] { return job->state == JobState::Done; });
  job->state = JobState::Taken;
  if (job->image) heldBytes_ -= BytesOf(*job->image);
  return std::move(job->image);
}

}  // namespace platform
