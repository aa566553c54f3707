// Member streams: one file of an open archive read like a plain file. A
// compressed member is decompressed whole at opening; a plain member is read
// piece by piece from a file handle of the stream's own and unscrambled as it
// arrives.
#include <algorithm>
#include <cstring>

#include "archive/archive.h"
#include "kit/kit_clock.h"

namespace {

// The same rule as the reader's: compressed_size counts only from version 2 on.
bool stream_compressed(const MemberStream* s) {
  return s->archive->header.version >= 2 && s->record.compressed_size != ARCHIVE_NOT_COMPRESSED;
}

// The member's first stored byte as an offset in the archive file and in an image.
uint64_t member_start(const MemberStream* s) {
  return static_cast<uint64_t>(s->archive->header.data_offset) + s->record.data_position;
}

// A compressed member whose block turns out damaged reads as empty.
void drop_damaged_data(MemberStream* s) {
  // data_size is set to 0 so every later read finds the stream at its end.
  KitFree(s->data);
  s->data = nullptr;
  s->record.data_size = 0;
  s->position = 0;
}

// Polls once a millisecond until an asynchronous transfer has landed and been unscrambled;
// synchronous streams return at once.
void complete_pending(MemberStream* s) {
  while (s->asynchronous && s->pending && poll_archive_stream(s) == 0) Sleep(1);
}

void release_stream(MemberStream* s) {
  KitFree(s->data);
  KitFree(s->stored);
  if (s->file) KitOsCloseFile(s->file);
  // Zeroing clears has_record, so every later call on the stream returns 0 without touching freed
  // buffers.
  std::memset(s, 0, sizeof *s);
}

}  // namespace

int find_archive_stream_member(MemberStream* stream, ArchiveContext* archive, const char* path, int async) {
  if (!stream || !archive || !path) return -1;
  // The stream is zeroed first, so any failure below leaves it without a record.
  std::memset(stream, 0, sizeof *stream);
  while (finish_archive_load(archive) == 0) Sleep(0);
  ArchiveFileRecord rec;
  if (find_archive_entry(archive, path, &rec) != 0) return -1;
  // An image taken from a caller has no path: its members are located, not streamed.
  if (!archive->path[0]) return -1;
  stream->archive = archive;
  stream->record = rec;
  stream->has_record = 1;
  stream->asynchronous = async ? 1 : 0;
  return 0;
}

int load_archive_stream(MemberStream* stream) {
  ArchiveContext* archive = stream->archive;
  const ArchiveFileRecord rec = stream->record;
  // Each stream opens its own handle, so its seeks never move the archive's handle or another
  // stream's.
  int file = KitOsOpenFile(archive->path, 0, 1, 0);
  if (!file) {
    std::memset(stream, 0, sizeof *stream);
    return -1;
  }
  stream->file = file;
  stream->file_position = 0;
  // A plain member is read later, piece by piece, from this handle.
  if (!stream_compressed(stream)) return 0;

  const uint64_t start = member_start(stream);
  const uint32_t stored_size = rec.compressed_size;
  stream->data = static_cast<uint8_t*>(KitAllocate(rec.data_size));
  if (!stream->data || start + stored_size > archive->file_size) {
    release_stream(stream);
    return -1;
  }
  // An image held in memory is already unscrambled, so its block decompresses straight from the
  // image.
  if (archive->in_memory) {
    if (decompress_lz_block(archive->image + start, stored_size, stream->data, rec.data_size) !=
        static_cast<int64_t>(rec.data_size)) {
      release_stream(stream);
      return -1;
    }
    return 0;
  }
  stream->stored = static_cast<uint8_t*>(KitAllocate(stored_size));
  if (!stream->stored) {
    release_stream(stream);
    return -1;
  }
  // read_offset keeps the block's file offset, from which poll_archive_stream derives the key
  // position once the read is done.
  stream->read_offset = static_cast<int64_t>(start);
  if (KitOsSeekFile(file, static_cast<int64_t>(start), 0) != 0) {
    release_stream(stream);
    return -1;
  }
  if (stream->asynchronous) {
    // The block arrives still scrambled; pending 1 tells poll_archive_stream to unscramble and
    // decompress it when the handle is idle.
    if (KitOsReadFile(stream->stored, stored_size, 1, file) != 1) {
      release_stream(stream);
      return -1;
    }
    stream->file_position = static_cast<int64_t>(start + stored_size);
    stream->pending = 1;
    return 0;
  }
  // Version 5 scrambles each member from its own data_size; other versions scramble by file
  // offset.
  const uint64_t key_position = archive->header.version == 5 ? rec.data_size : start;
  if (read_archive_bytes(stream->stored, stored_size, file, archive->key,
                         static_cast<int64_t>(key_position)) != 0 ||
      decompress_lz_block(stream->stored, stored_size, stream->data, rec.data_size) !=
          static_cast<int64_t>(rec.data_size)) {
    release_stream(stream);
    return -1;
  }
  // file_position records where the handle stands, so the next read skips a seek that would change
  // nothing.
  stream->file_position = static_cast<int64_t>(start + stored_size);
  KitFree(stream->stored);
  stream->stored = nullptr;
  return 0;
}

int open_archive_stream(MemberStream* stream, ArchiveContext* archive, const char* path, int async) {
  if (find_archive_stream_member(stream, archive, path, async) != 0) return -1;
  return load_archive_stream(stream);
}

int64_t read_archive_member_start(ArchiveContext* archive, const char* path, void* buffer, size_t length,
                                  uint64_t* size, int* compressed) {
  // Only the record is looked up: no file is opened and nothing is loaded, so `s` needs no close.
  MemberStream s;  // its record only: no file is opened, nothing loaded
  if (!buffer || find_archive_stream_member(&s, archive, path, 0) != 0) return -1;
  const ArchiveFileRecord& rec = s.record;
  *size = rec.data_size;
  *compressed = stream_compressed(&s) ? 1 : 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(length, rec.data_size));
  const uint64_t start = member_start(&s);
  // A member reaching past the archive's end is refused before any byte is read.
  if (start + (*compressed ? rec.compressed_size : rec.data_size) > archive->file_size) return -1;
  if (archive->in_memory) {
    // A compressed member's first n bytes need at most 2n + 32 bytes of its block.
    const size_t stored = static_cast<size_t>(std::min<uint64_t>(rec.compressed_size, 2 * uint64_t{n} + 32));
    if (*compressed) return decompress_lz_start(archive->image + start, stored, buffer, n);
    std::memcpy(buffer, archive->image + start, n);
    return static_cast<int64_t>(n);
  }
  if (*compressed) {
    MemberStart piece;
    // A compressed member on disk goes through a MemberStart, which reads only the part of the
    // block the first bytes need.
    if (open_member_start(&piece, archive, path) != 0) return -1;
    const int64_t got = read_member_start(&piece, buffer, n);
    close_member_start(&piece);
    return got;
  }
  // A plain member is read with a handle opened for this one call, unscrambled by the same key
  // position rule as streams.
  int file = KitOsOpenFile(archive->path, 0, 1, 0);
  const uint64_t key_position = archive->header.version == 5 ? rec.data_size : start;
  bool ok = file && KitOsSeekFile(file, static_cast<int64_t>(start), 0) == 0 &&
            read_archive_bytes(buffer, n, file, archive->key, static_cast<int64_t>(key_position)) == 0;
  if (file) KitOsCloseFile(file);
  return ok ? static_cast<int64_t>(n) : -1;
}

int open_member_start(MemberStart* start, ArchiveContext* archive, const char* path) {
  if (!start) return -1;
  *start = MemberStart();
  MemberStream s;  // its record only
  // Only compressed members of an archive read from its file qualify; images and plain members are
  // read directly by read_archive_member_start.
  if (!archive || archive->in_memory || find_archive_stream_member(&s, archive, path, 0) != 0 ||
      !stream_compressed(&s))
    return -1;
  const ArchiveFileRecord& rec = s.record;
  const uint64_t at = member_start(&s);
  if (rec.compressed_size < LZ_BLOCK_HEADER_SIZE || at + rec.compressed_size > archive->file_size) return -1;
  start->block = static_cast<uint8_t*>(KitAllocate(rec.compressed_size));
  // The buffer is sized for the whole block, but the block is read only as far as each request
  // needs.
  start->file = start->block ? KitOsOpenFile(archive->path, 0, 1, 0) : 0;
  if (!start->file) {
    close_member_start(start);
    return -1;
  }
  // The key, offsets and sizes are copied, so later reads work from this state and its own handle
  // alone.
  std::memcpy(start->key, archive->key, sizeof start->key);
  start->block_at = static_cast<int64_t>(at);
  start->key_position = archive->header.version == 5 ? rec.data_size : at;
  start->block_size = rec.compressed_size;
  start->data_size = rec.data_size;
  return 0;
}

int64_t read_member_start(MemberStart* start, void* buffer, size_t length) {
  if (!start || !start->block) return -1;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(length, start->data_size));
  // Returns n at once, without reading or decoding, when the cursor has already produced at least
  // n bytes.
  if (n <= start->cursor.out) return static_cast<int64_t>(n);
  // The first n bytes need at most 2n + 32 bytes of the block: read on to there.
  const uint64_t need = std::min<uint64_t>(start->block_size, 2 * uint64_t{n} + 32);
  if (need > start->block_read) {
    // Only the missing tail of the block is read, at a key position that moves on with it: a first
    // call for 100 bytes reads 232, a later one for 300 reads bytes 232 up to 632.
    const uint64_t more = need - start->block_read;
    if (KitOsSeekFile(start->file, start->block_at + static_cast<int64_t>(start->block_read), 0) != 0 ||
        read_archive_bytes(start->block + start->block_read, static_cast<size_t>(more), start->file, start->key,
                           static_cast<int64_t>(start->key_position + start->block_read)) != 0)
      return -1;
    start->block_read = need;
  }
  // Decoding carries on from the saved cursor over the block read so far.
  return decompress_lz_more(start->block, static_cast<size_t>(start->block_read), buffer, n, &start->cursor);
}

void close_member_start(MemberStart* start) {
  if (!start) return;
  KitFree(start->block);
  if (start->file) KitOsCloseFile(start->file);
  *start = MemberStart();
}

int poll_archive_stream(MemberStream* s) {
  // Returns 1 when nothing is pending and 0 while the handle's transfer is still running.
  if (!s->asynchronous || !s->pending) return 1;
  if (KitOsIsFileIdle(s->file) == 0) return 0;
  const ArchiveContext* a = s->archive;
  // Pending 1 is the whole compressed block read at load; pending 2 is a plain piece read into the
  // caller's buffer.
  if (s->pending == 1) {
    uint64_t key_position = a->header.version == 5 ? s->record.data_size
                                                   : static_cast<uint64_t>(s->read_offset);
    xor_archive_bytes(s->stored, s->record.compressed_size, key_position, a->key);
    // A block that fails to decode leaves an empty stream instead of a failed one.
    if (decompress_lz_block(s->stored, s->record.compressed_size, s->data, s->record.data_size) !=
        static_cast<int64_t>(s->record.data_size))
      drop_damaged_data(s);
    KitFree(s->stored);
    s->stored = nullptr;
  } else {
    // For version 5 the key position is data_size plus the offset inside the member: data_size
    // 1000, member start 5000 and read_offset 5200 give 1200.
    uint64_t key_position =
        a->header.version == 5
            ? s->record.data_size + (static_cast<uint64_t>(s->read_offset) - member_start(s))
            : static_cast<uint64_t>(s->read_offset);
    xor_archive_bytes(s->read_buffer, s->read_length, key_position, a->key);
  }
  s->pending = 0;
  return 1;
}

int64_t read_archive_stream(MemberStream* s, void* buffer, size_t length) {
  if (!s || !s->has_record) return 0;
  complete_pending(s);
  if (s->at_end) return 0;
  const int64_t size = s->record.data_size;
  // A read at the member's end sets at_end, which check_archive_stream_eof reports.
  if (s->position >= size) {
    s->at_end = 1;
    return 0;
  }
  size_t n = length;
  // n is cut to what remains: size 10, position 7 and length 5 give 3.
  if (static_cast<uint64_t>(n) > static_cast<uint64_t>(size - s->position))
    n = static_cast<size_t>(size - s->position);
  if (n > 0 && !buffer) return 0;
  // An empty read copies nothing: the caller's buffer may be null.
  if (n > 0 && s->data) {
    std::memcpy(buffer, s->data + s->position, n);
  } else if (n > 0 && s->archive->in_memory) {
    std::memcpy(buffer, s->archive->image + member_start(s) + s->position, n);
  } else if (n > 0) {
    const int64_t offset = static_cast<int64_t>(member_start(s)) + s->position;
    s->read_offset = offset;
    // The handle moves only when its recorded position differs from where the read must start.
    if (s->file_position != offset) {
      if (KitOsSeekFile(s->file, offset, 0) != 0) {
        // A failed seek or read sets file_position to -1, so the next read seeks again; position
        // is not advanced.
        s->file_position = -1;
        return 0;
      }
      s->file_position = offset;
    }
    if (s->asynchronous) {
      if (KitOsReadFile(buffer, n, 1, s->file) != 1) {
        s->file_position = -1;
        return 0;
      }
      s->read_buffer = buffer;
      s->read_length = n;
      s->pending = 2;
      // The transfer is usually done already: unscramble now, so the
      // caller's buffer is not written behind its back after it moved on.
      poll_archive_stream(s);
    } else {
      // The synchronous key position follows the same rule as poll_archive_stream: data_size plus
      // the position in the member for version 5, else the file offset.
      const uint64_t key_position = s->archive->header.version == 5
                                        ? s->record.data_size + static_cast<uint64_t>(s->position)
                                        : static_cast<uint64_t>(offset);
      if (read_archive_bytes(buffer, n, s->file, s->archive->key,
                             static_cast<int64_t>(key_position)) != 0) {
        // The archive file ended early (it changed since it was opened).
        s->file_position = -1;
        return 0;
      }
    }
    s->file_position = offset + static_cast<int64_t>(n);
  }
  // A successful read clears at_end, so end of file is reported only after a read finds nothing
  // left.
  s->at_end = 0;
  s->position += static_cast<int64_t>(n);
  return static_cast<int64_t>(n);
}

int seek_archive_stream(MemberStream* s, int64_t offset, int origin) {
  if (!s || !s->has_record) return 0;
  complete_pending(s);
  const int64_t size = s->record.data_size;
  // Offsets far outside the member clamp alike; keep the sums from overflowing.
  const int64_t reach = int64_t{1} << 40;
  if (offset > reach) offset = reach;
  if (offset < -reach) offset = -reach;
  // Origin 0 is the member's start, 1 the current position, 2 its end.
  if (origin == 1) offset += s->position;
  else if (origin == 2) offset += size;
  // The result is clamped into the member: size 100 at position 80 seeking +50 from the current
  // position gives 100, and -10 from the end gives 90.
  if (offset > size) offset = size;
  if (offset < 0) offset = 0;
  s->position = offset;
  // A seek clears at_end, even to the end; the next read sets it again.
  s->at_end = 0;
  return 0;
}

int64_t tell_archive_stream(MemberStream* s) {
  if (!s || !s->has_record) return 0;
  // Any pending transfer is finished first, so the reported position is one whose data is in
  // place.
  complete_pending(s);
  return s->position;
}

int check_archive_stream_eof(MemberStream* s) {
  if (!s || !s->has_record) return 0;
  complete_pending(s);
  // Returns -1 once a read has hit the end, else 0.
  return s->at_end ? -1 : 0;
}

int close_archive_stream(MemberStream* s) {
  if (!s) return 0;
  // A pending transfer must finish before the buffers and handle are freed.
  complete_pending(s);
  release_stream(s);
  return 0;
}
