// Kit sound: the checks of streamed files. The load of a long file looks at
// its start and its end only; the rest is read and every file decoded
// through once on a kit thread of its own, so that no frame waits for it.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "archive/routed_files.h"
#include "kit/kit_file.h"
#include "kit/kit_sound_internal.h"

namespace kit_sound {
namespace {
// The file's last page begins in its last bytes: a page holds at most
// 65,307 bytes.
constexpr int64_t kTailBytes = 128 * 1024;
// The checking thread reads the rest of a long file this much at a time.
constexpr int kReadPiece = 256 * 1024;

// The load of a long streamed file reads its start only as far as Vorbis
// asks, for the first link's headers and first packets: a few kilobytes, or
// more where the comments carry a picture. It reads on, at least as much as
// it holds, so that a long head takes few reads, each byte read once.
struct HeadSource {
  const StartReader* read_on = nullptr;
  int64_t size = 0;  // of the file
  std::string* bytes = nullptr;
  size_t pos = 0;
  bool failed = false;
};

size_t head_read(void* ptr, size_t size, size_t count, void* source) {
  auto* h = static_cast<HeadSource*>(source);
  if (size == 0 || count > SIZE_MAX / size || h->failed) return 0;
  std::string& bytes = *h->bytes;
  const size_t want = size * count;
  const int64_t held = static_cast<int64_t>(bytes.size());
  if (h->pos + want > bytes.size() && held < h->size) {
    const int64_t more = std::min<int64_t>(h->size - held, std::max<int64_t>(static_cast<int64_t>(h->pos + want) - held, held));
    h->failed = !(*h->read_on)(static_cast<size_t>(more), &bytes);
    if (h->failed) return 0;
  }
  const size_t n = h->pos < bytes.size() ? std::min(want, bytes.size() - h->pos) / size : 0;
  std::memcpy(ptr, bytes.data() + h->pos, n * size);
  h->pos += n * size;
  return n;
}

const ov_callbacks kHeadCallbacks = {head_read, nullptr, nullptr, nullptr};

}  // namespace

// The first link's headers are good and its rate one we play, its first
// packets decode, the pages read are whole with good checksums and hold no
// more links than music has, and, read through the open file, the last page
// is whole and ends the file (without one, the kit's thread finds that out
// as it walks every page).
bool check_long_ogg(const StartReader& read_on, int file, int64_t size, std::string* head, int* rate) {
  HeadSource source{&read_on, size, head, 0, false};
  OggVorbis_File vf;
  if (ov_open_callbacks(&source, &vf, nullptr, 0, kHeadCallbacks) != 0) return false;
  vorbis_info* info = ov_info(&vf, -1);
  bool ok = info && rate_is_sane(info->rate) && info->channels >= 1;
  if (ok) *rate = static_cast<int>(info->rate);
  std::vector<int16_t> block(kDecodeFrames * 2);
  ok = ok && read_vorbis_stereo(&vf, block.data(), kDecodeFrames) > 0;
  ov_clear(&vf);
  const int64_t read = static_cast<int64_t>(head->size());
  uint64_t fingerprint = 0;
  if (!ok || source.failed || !ogg_pages_sound(*head, read == size, &fingerprint)) return false;
  if (read == size || !file) return true;
  // The last 128 KB, even where the start read already holds some of them:
  // the last page may begin before the end of what the start read.
  const int64_t from = std::max<int64_t>(0, size - kTailBytes);
  std::string tail(static_cast<size_t>(size - from), '\0');
  return g_routed_file_access.seek(file, from, 0) == 0 &&
         KitReadFile(file, tail.data(), static_cast<int>(tail.size())) == static_cast<int>(tail.size()) &&
         ogg_tail_ends(tail);
}

namespace {
// Reads the rest of a long file, after the bytes already read, a piece at a
// time, and closes it; false when it falls short or stop() says so. A file
// not opened by the load (a compressed archive member) is opened here by its
// path, and so decompressed whole on the kit's thread.
//
// No lock is held while reading: the file layer's operations on an open
// file touch only that file's own records, and the platform's file table,
// which keeps a lock of its own for its lookups. What the game's thread
// changes as it opens and closes other files, the layer changes under the
// archive lock, which it takes as this file opens and closes, but not while
// a member is decompressed.
bool read_rest_of_file(int file, const std::string& open_path, int64_t size, std::string* bytes,
                       const std::function<bool()>& stop) {
  if (!file) {
    if (stop()) return false;  // a track deleted meanwhile is not opened
    file = KitOpenFile(open_path.c_str());
  }
  bool ok = file && KitGetFileSize(file) == size &&
            g_routed_file_access.seek(file, static_cast<int64_t>(bytes->size()), 0) == 0;
  if (ok) bytes->reserve(static_cast<size_t>(size));
  while (ok && static_cast<int64_t>(bytes->size()) < size && !stop()) {
    const size_t had = bytes->size();
    const int piece = static_cast<int>(std::min<int64_t>(kReadPiece, size - static_cast<int64_t>(had)));
    bytes->resize(had + static_cast<size_t>(piece));
    ok = KitReadFile(file, bytes->data() + had, piece) == piece;
  }
  if (file) KitCloseFile(file);
  return ok && static_cast<int64_t>(bytes->size()) == size;
}

void stop_checks_at_exit();

// Checking a streamed file takes a tenth of a second or more for a long
// track, which no frame may wait for: the checks run on a thread of their
// own, and a voice started before the verdict is held back, silent and not
// moving, until its file is found good. Of a long file the thread first
// reads the rest, then walks its pages and makes its link table; a file
// loaded again at the same path with the same pages keeps its verdict.
// Nothing the game reads depends on when that is: the load's result comes
// from the quick checks alone, and a held voice counts as playing, at the
// position it starts from.
//
// The track being played goes first: the thread takes files to read before
// checks, checks that a voice waits for before the others, and the newest
// first; a check gives way when one that goes before it comes, and is done
// again later. A file whose sounds were all deleted is dropped, at once.
//
// The thread reads through the kit's file layer: it must stop before the
// program's statics are destroyed, however the program ends, even without
// the kit being shut down (tools and tests return from main or call exit).
// It is stopped by a handler registered with atexit when it starts: such a
// handler runs before the destruction of every static built before it. The
// checker itself is never destroyed, so the kit can still be shut down after
// that handler, from a later one or from a static destructor: it then finds
// the thread stopped and nothing left to wait for.
class FileChecker {
 public:
  // The thread ends between two pieces read or two blocks decoded. The files
  // it had still to read are closed and their checks dropped: the program is
  // ending, and no verdict comes any more.
  void stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::vector<Job> left;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      left.swap(jobs_);
      reading_ = busy_ = false;
    }
    idle_.notify_all();
    for (const Job& job : left)
      if (job.file) KitCloseFile(job.file);
  }

  // A streamed file just loaded: the bytes read and, when they are not all
  // of it, the open file to read the rest from, which the checker closes, or
  // the path to open it by. Once the thread has stopped, nothing is read or
  // checked any more: the file is closed, and its check never has a verdict.
  std::shared_ptr<FileCheck> submit(const std::string& path, std::string bytes, int file,
                                    const std::string& open_path, int64_t size) {
    auto check = std::make_shared<FileCheck>();
    std::unique_lock<std::mutex> lock(mutex_);
    if (quit_) {
      lock.unlock();
      if (file) KitCloseFile(file);
      return check;
    }
    Job job;
    job.serial = ++serial_;
    job.path = path;
    job.image = std::move(bytes);
    job.file = file;
    job.open_path = open_path;
    job.size = size;
    job.check = check;
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) {
      if (!stop_at_exit_registered_) std::atexit(stop_checks_at_exit);
      stop_at_exit_registered_ = true;
      thread_ = std::thread(&FileChecker::run, this);
    }
    wake_.notify_one();
    return check;
  }

  // Held checks do not start: waiting for them would never end. Reading,
  // the pages and a kept verdict are not held.
  void wait_until_idle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return quit_ || (!busy_ && !has_unread() && (held_ || jobs_.empty())); });
  }

  void hold(bool on) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_ = on;
    }
    wake_.notify_all();
  }

  // Before the file layer shuts down: no file is left open or being read.
  void finish_reads() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return quit_ || (!reading_ && !has_unread()); });
  }

 private:
  struct Job {
    uint64_t serial = 0;
    std::string path;
    std::string image;
    int file = 0;              // open until the rest of the image is read
    std::string open_path;     // or the file to open for it
    int64_t size = 0;
    bool prepared = false;     // read, pages walked, links made: the check is left
    uint64_t fingerprint = 0;
    std::vector<Link> links;
    std::vector<LinkEdges> edges;
    int64_t length = 0;
    int verdict = 0;
    std::weak_ptr<FileCheck> check;  // the sounds hold it; expired: dropped
  };
  enum Outcome { DROPPED, QUEUED, DECIDED };

  bool has_unread() const {
    for (const Job& job : jobs_)
      if (!job.prepared) return true;
    return false;
  }

  // Dropped files go first (their files close), then files to read, then
  // checks a voice waits for; the newest first within each.
  static int rank(const Job& job) {
    std::shared_ptr<FileCheck> check = job.check.lock();
    if (!check) return 3;
    if (!job.prepared) return 2;
    return check->waited_for.load(std::memory_order_relaxed) ? 1 : 0;
  }
  static bool goes_before(const Job& a, int rank_a, const Job& b, int rank_b) {
    return rank_a != rank_b ? rank_a > rank_b : a.serial > b.serial;
  }

  // The job to take next, or -1; a check runs only when not held.
  int next_job() const {
    int best = -1;
    int best_rank = -1;
    for (size_t i = 0; i < jobs_.size(); ++i) {
      const Job& job = jobs_[i];
      if (job.prepared && held_) continue;
      int r = rank(job);
      if (best < 0 || goes_before(job, r, jobs_[static_cast<size_t>(best)], best_rank)) {
        best = static_cast<int>(i);
        best_rank = r;
      }
    }
    return best;
  }

  // A running check gives way to a file to read (dropped or not) and to a
  // check that goes before it; a dropped check waiting does not stop it.
  bool should_give_way(const Job& running) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int running_rank = rank(running);
    for (const Job& job : jobs_) {
      if (!job.prepared) return true;
      const int r = rank(job);
      if (r < 3 && !held_ && goes_before(job, r, running, running_rank)) return true;
    }
    return false;
  }

  Outcome prepare(Job& job) {
    auto dropped = [&] { return quit_.load() || job.check.expired(); };
    bool ok = true;
    if (job.file || !job.open_path.empty()) {
      ok = read_rest_of_file(job.file, job.open_path, job.size, &job.image, dropped);
      job.file = 0;
      job.open_path.clear();
      std::lock_guard<std::mutex> lock(mutex_);
      reading_ = false;
      idle_.notify_all();
    }
    if (dropped()) return DROPPED;
    job.fingerprint = job.image.size();
    ok = ok && ogg_pages_sound(job.image, true, &job.fingerprint);
    if (ok) {
      // The voices and the check read the file with its links' first
      // granule positions aligned.
      std::string aligned;
      if (&align_first_granules(job.image, &aligned, &job.edges) == &aligned) job.image.swap(aligned);
      ok = ogg_link_table(job.image, &job.links, &job.length, job.edges);
    }
    job.prepared = true;
    job.verdict = ok ? 0 : -1;
    return ok ? QUEUED : DECIDED;
  }

  Outcome check(Job& job) {
    bool gave_way = false;
    auto stop = [&] {
      if (quit_.load() || job.check.expired()) return true;
      gave_way = should_give_way(job);
      return gave_way;
    };
    const bool good = ogg_decodes_whole(job.image, job.edges, stop);
    if (quit_.load() || job.check.expired()) return DROPPED;
    if (gave_way) return QUEUED;
    job.verdict = good ? 1 : -1;
    return DECIDED;
  }

  // Under the mutex: the file's sounds get its image, links and verdict.
  void publish(Job& job) {
    std::shared_ptr<FileCheck> check = job.check.lock();
    if (!check) return;
    if (job.verdict == 1) {
      check->file = std::make_shared<const std::string>(std::move(job.image));
      check->links = std::move(job.links);
      check->length = job.length;
    }
    check->verdict.store(job.verdict, std::memory_order_release);
  }

  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return quit_ || next_job() >= 0; });
      if (quit_) return;
      const size_t at = static_cast<size_t>(next_job());
      Job job = std::move(jobs_[at]);
      jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(at));
      const bool checking = job.prepared;
      busy_ = true;
      reading_ = job.file != 0 || !job.open_path.empty();
      lock.unlock();
      Outcome outcome = checking ? check(job) : prepare(job);
      lock.lock();
      busy_ = false;
      if (outcome == QUEUED && !checking) {
        // A file seen before with the same pages keeps its verdict.
        auto known = known_.find(job.path);
        if (known != known_.end() && known->second.fingerprint == job.fingerprint) {
          job.verdict = known->second.verdict;
          outcome = DECIDED;
        }
      } else if (outcome == DECIDED && checking) {
        known_[job.path] = {job.fingerprint, job.verdict};  // one per path: the game loads a fixed set
      }
      if (outcome == QUEUED) jobs_.push_back(std::move(job));
      if (outcome == DECIDED) publish(job);
      job = Job();
      idle_.notify_all();
    }
  }

  struct Known {
    uint64_t fingerprint = 0;
    int verdict = 0;
  };
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Job> jobs_;
  std::map<std::string, Known> known_;
  uint64_t serial_ = 0;
  bool busy_ = false;
  bool reading_ = false;
  bool held_ = false;
  std::atomic<bool> quit_{false};
  bool stop_at_exit_registered_ = false;
  std::thread thread_;
};
FileChecker& g_checker = *new FileChecker;

void stop_checks_at_exit() { g_checker.stop(); }
}  // namespace

std::shared_ptr<FileCheck> submit_file_check(const std::string& path, std::string bytes, int file,
                                             const std::string& open_path, int64_t size) {
  return g_checker.submit(path, std::move(bytes), file, open_path, size);
}
void wait_for_file_checks() { g_checker.wait_until_idle(); }
void hold_file_checks(bool on) { g_checker.hold(on); }
void finish_file_reads() { g_checker.finish_reads(); }

}  // namespace kit_sound
