// The reader of JWC_TEMP.TXT: made on the stack for one read, it splits each
// line into words and hands it to the record that fits, filling the TJGdata
// it was made for. Its working state lives here so that the data model holds
// only what it documents.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/ArrayGrowth.h"
#include "kz28/platform/Platform.h"

namespace kz28::test {
struct TJGdataProbe;
}  // namespace kz28::test

namespace kz28::detail {

struct LineBits;

class TempFileReader {
 public:
  explicit TempFileReader(TJGdata& jg);
  TempFileReader(const TempFileReader&) = delete;
  TempFileReader& operator=(const TempFileReader&) = delete;

  // OpenTempFile's and OpenTempBytes's work; the encoding goes to MojiCode.
  bool ReadFile(const Text& fn, FileError& err);
  void ReadBytes(std::string_view bytes, FileError& err);

  // One line of any text, and one of printable ASCII padded as AsciiLineSink says.
  void ParseTempLine(std::u16string_view line);
  // bits, when given, are the line's as the line finder saw them.
  void ParseAsciiLine(std::string_view line, const LineBits* bits = nullptr);

  // The capacity to give an array of a kind that holds n records and is
  // full, or 0 for the usual growth.
  size_t RoomAhead(int32_t kind, int32_t n);

  // Before the next entity of a kind is added to v (n records): room ahead
  // for it and for the arrival order, from the pace of the file, where the
  // arrays are full.
  template <class T>
  void ReserveFor(int32_t kind, std::vector<T>& v, int32_t n) {
    if (static_cast<size_t>(jg.EntN) >= jg.EntNo.capacity()) [[unlikely]]
      ReserveAhead(jg.EntNo, RoomAhead(0, jg.EntN));
    if (static_cast<size_t>(n) >= v.capacity()) [[unlikely]]
      ReserveAhead(v, RoomAhead(kind, n));
  }

 private:
  friend struct TempFileRecords;     // the records and the switch that finds them
  friend struct test::TJGdataProbe;  // unit tests split and look at the words

  TJGdata& jg;
  std::array<std::u16string_view, 400> r_View;  // the words of the line being parsed
  std::array<Text, 400> r_Word;                 // word slots, for words that are not one run of the line
  int32_t r_WordN = 0;                          // words of the line being parsed
  int32_t r_WordUsed = 0;                       // views the previous line may have set
  int32_t r_LineNo = 0;                         // the line being parsed, from 1
  int32_t r_DimLine = 0;                        // the line EntSunLine was read from
  Text r_Tmp;                                   // scratch for parts of word 0
  // What the reader itself changes, noted for the entity it reads: a control
  // character dropped from the line being parsed, a font name cut (for the
  // texts that take it), and whether the text read so far ends in a line
  // break (the host ends every line with one).
  bool r_ControlDropped = false;
  bool r_FontCut = false;
  // Whether the running font holds a character the decoder could not read.
  bool r_FontUnreadable = false;
  void NoteFont() { r_FontUnreadable = jg.w_Font.find(kReplacementChar) != Text::npos; }
  static constexpr char16_t kReplacementChar = 0xFFFD;
  bool r_EndsInBreak = true;
  void NoteUnendedLastLine();
  // A line of printable ASCII is split as bytes: its words are r_Ascii, and
  // r_View/r_Word hold only what a record widens on demand.
  bool r_IsAscii = false;
  std::array<std::string_view, 400> r_Ascii;
  int32_t r_AsciiUsed = 0;
  std::string r_AsciiJoined;  // a word a quote joins to what stood before it
  void SplitTempLineGeneral(std::u16string_view line);
  void SplitAsciiLine(std::string_view line);
  void SplitShortAsciiLine(std::string_view line, uint64_t blanks, uint64_t stopBits);
  std::string_view JoinAsciiWord(std::string_view word, std::string_view rest);
  void FinishAsciiLine(std::string_view* slot, const char* word, const char* limit, const char* end);
  void FinishAsciiWords(int32_t last);
  void FinishWords(int32_t last);
  // Hands the split line to its record; defined beside the records, in
  // TempFileRecords.cpp.
  void DispatchTempLine();

  // While a file is read: where the line being parsed lies in it, and where
  // this read's first record of each kind came (index 0: the arrival order),
  // so that a full array is given room for the records still to come at the
  // pace they have come so far.
  struct ReadPace {
    uint64_t fileBytes = 0;  // 0 while no file is read
    uint64_t pieceAt = 0;    // bytes of the text before the piece being parsed
    const char* piece = nullptr;
    size_t pieceBytes = 0;
    struct Kind {
      uint64_t from = 0;
      int32_t n0 = -1;  // the count then; -1 before this read's first
    };
    std::array<Kind, kEntKindCount + 1> kinds{};
  };
  ReadPace r_Pace;
  uint64_t ReadPosition() const;
};

}  // namespace kz28::detail
