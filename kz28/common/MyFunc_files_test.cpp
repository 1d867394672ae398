// File tests and the Esc key: the platform functions and the helpers on top
// of them, held against one table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kz28/common/MyFunc.h"
#include "kz28/platform/Platform.h"
#include "kz28/platform/internal/TempDirTestSupport.h"

namespace kz28 {
namespace {

namespace fs = std::filesystem;

struct FileCase {
  const char* label;
  Text leaf;         // the name below the folder; an empty leaf stands for the empty name
  bool exists;       // what the existence test says
  bool deleted;      // what the delete says; afterwards nothing is left to delete
  const char* kept;  // a file or folder a refused delete must leave in place
};

// Every case's folder holds a file, a Japanese-named file, a folder and
// (POSIX) links to each and to nothing.
void Populate(const test::ScopedTempDir& d) {
  d.Write("f.txt", "x");
  d.Write(fs::path(u"寸法.txt"), "x");
  fs::create_directory(d.File("sub"));
#ifndef _WIN32
  fs::create_symlink(d.File("f.txt"), d.File("to-file"));
  fs::create_symlink(d.File("sub"), d.File("to-folder"));
  fs::create_symlink(d.File("gone"), d.File("dangling"));
#endif
}

const FileCase kFileCases[] = {
    {"file", u"f.txt", true, true, nullptr},
    {"japanese name", u"寸法.txt", true, true, nullptr},
    {"folder", u"sub", false, false, "sub"},
    {"nothing", u"none", false, false, nullptr},
    {"missing folder", u"missing/f.txt", false, false, nullptr},
    {"empty name", u"", false, false, nullptr},
    {"embedded NUL", Text(u"f.txt") + u'\0' + u"junk", false, false, "f.txt"},
#ifndef _WIN32
    {"link to a file", u"to-file", true, true, "f.txt"},
    {"link to a folder", u"to-folder", false, true, "sub"},  // the link goes, the folder stays
    {"dangling link", u"dangling", false, true, nullptr},
#endif
};

struct Layer {
  const char* label;
  bool (*exists)(const Text&);
  bool (*remove)(const Text&);
};

const Layer kLayers[] = {
    {"platform", PlatformFileExists, PlatformDeleteFile},
    {"MyFunc", FileExistsSafe, DeleteFileSafe},
};

TEST(FileHelpers, ExistsAndDeleteTellFilesFromEverythingElse) {
  for (const Layer& layer : kLayers) {
    for (const FileCase& c : kFileCases) {
      SCOPED_TRACE(std::string(layer.label) + ": " + c.label);
      test::ScopedTempDir d;
      Populate(d);
      const Text name = c.leaf.empty() ? Text() : d.Dir() + c.leaf;
      EXPECT_EQ(layer.exists(name), c.exists);
      EXPECT_EQ(layer.remove(name), c.deleted);
      if (c.kept != nullptr) {
        EXPECT_TRUE(d.Exists(c.kept));
      }
      EXPECT_FALSE(layer.remove(name));  // nothing is left to delete
    }
  }
}

TEST(EscapeKey, ProbeAnswersWhileSet) {
  SetEscapeProbe([] { return true; });
  EXPECT_TRUE(EscapeKeyDown());
  EXPECT_TRUE(EscapePressed());
  SetEscapeProbe([] { return false; });
  EXPECT_FALSE(EscapeKeyDown());
  EXPECT_FALSE(EscapePressed());
  SetEscapeProbe(nullptr);
#ifndef _WIN32
  EXPECT_FALSE(EscapePressed());  // no keyboard to ask
#endif
}

}  // namespace
}  // namespace kz28
