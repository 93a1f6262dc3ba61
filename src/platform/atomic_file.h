// Whole-file replacement that a crash or a full disk cannot leave half done.
//
// Every file the program rewrites goes through here: the new content is
// written to a temporary file in the same folder, flushed to disk, and only
// then renamed over the target. Until Commit() succeeds the old file stays
// byte-identical; on any failure (or if the writer is destroyed without a
// commit) the temporary file is removed. Temporary files of the same target
// that a killed run left behind go when the next writer of it starts.
//
// A target the user made read-only is kept: the writer refuses it from the
// start (IsOpen() false, errno EACCES after a failed Write or Commit), as the
// record writer refuses to open it.
//
// A target that is a symbolic link stays one: the file at the end of the link
// is replaced (its temporary file lies beside it); only links that lead round in
// a circle are replaced themselves. The new file keeps the old file's permissions.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvadet::platform {

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    // Builds the new content in a working file of a fixed name (the file name of
    // `workFile`, beside the file replaced; an older file of that name is replaced),
    // for callers whose working file is a known name.
    AtomicFileWriter(std::filesystem::path target, std::filesystem::path workFile);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False when the temporary file could not be created.
    bool IsOpen() const { return file_ != nullptr; }
    // Appends bytes; once a write has failed every later call fails too.
    [[nodiscard]] bool Write(std::string_view bytes);
    // Hands what was written to the system (no sync), so that a write that
    // does not fit (a full disk) shows now, not some writes later. False, and
    // every later call false, when it could not.
    [[nodiscard]] bool Flush();
    // Flushes and syncs what was written, so that a caller replacing several
    // files together knows each is whole on disk before it renames any. False,
    // and every later call false, when it could not.
    [[nodiscard]] bool Sync();
    // Flushes, syncs and renames over the target. False leaves the target untouched.
    [[nodiscard]] bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Abort();

    // The file replaced: the target given, or the end of its links.
    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& TempPath() const { return temp_; }

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;  // why the target is refused (read-only); 0 when it is not
};

// Replaces the whole file with `bytes`; false leaves the old file as it was.
[[nodiscard]] bool WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

// Moves `from` to `to` as a rename would, in one step, but keeps symbolic links
// what they are, as the writers above do: a `to` that is a link has the file at
// its end replaced; a `from` that is a link is copied and stays (with its file),
// for the caller to write through. False leaves `to` as it was; so does a
// read-only `from` or `to`, which is never moved away or replaced.
[[nodiscard]] bool MoveFileKeepingLinks(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads the whole file as bytes. False when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

}  // namespace corvadet::platform
