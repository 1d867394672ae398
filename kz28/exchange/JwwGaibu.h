// The exchange with Jw_cad ("Gaibu", external transformation): what the host
// handed over in JWC_TEMP.TXT, the entities added from code, and the command
// buffer written back. Coordinates and lengths are in drawing millimetres,
// which are paper millimetres times the layer group's scale (LGrpScale); text
// styles and marker sizes are in paper millimetres. Angles are in degrees,
// counter-clockwise from the drawing's x axis (an arc's from its tilt, see
// TJwwEntArc). Colour, line-type, layer-group and layer numbers are the
// host's. The records and what each number means are in JwwRecords.h.
//
// The host erases the entities it hands over and, when it draws the answer,
// draws it in their place: a tool that keeps any of them sends them back
// (S_EntAll, S_Ent…). Leaving the file as read, or the empty answer "hq",
// makes the host draw nothing and keep the selection.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "kz28/common/MyFunc.h"
#include "kz28/exchange/JwwHelpers.h"
#include "kz28/exchange/JwwRecords.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

class TJGdata;
namespace detail {
class TempFileReader;
struct TempFileRecords;
class CommandText;
class CommandBuffer;
class ResendRecord;
class ResendScope;
template <class T>
T& AddEntity(TJGdata& g, int32_t kind, std::vector<T>& v, int32_t& n, const TJwwEntAttr& at);
void AppendEntNo(TJGdata& g, int32_t kind, int32_t no);
}  // namespace detail
namespace test {
struct TJGdataProbe;
}  // namespace test

class TJGdata {
 public:
  // Every field at its initial value. DataInit (and, for the writer's
  // attribute cache, S_Init) is where those values are written; the fields
  // carry no initializers of their own, so there is one place to read them.
  TJGdata();
  virtual ~TJGdata();  // releases the arrays (DataFree)
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

 private:
  // Running attribute state: the reader's bookkeeping while a file is read,
  // the writer's attribute cache afterwards.
  bool w_FlgLGrp;
  bool w_FlgLay;
  bool w_FlgCol;
  bool w_FlgLtp;
  bool w_FlgWid;
  bool w_FlgMjs;
  bool w_FlgMbs;
  bool w_FlgFont;
  bool w_FlgPCol;
  bool w_FlgSCol;
  int32_t w_IPNo;
  int32_t w_LGrp;
  int32_t w_Lay;
  int32_t w_Col;
  int32_t w_Ltp;
  int32_t w_Wid;
  int32_t w_Mjs;
  double w_MjsW;
  double w_MjsH;
  double w_MjsD;
  int32_t w_MjsC;
  int32_t w_Mbs;
  Text w_Font;
  int32_t w_Attr;
  int32_t w_CrvNo;
  bool w_CrvFl;
  bool w_DimFl;
  int32_t w_PtCol;
  int32_t w_SlCol;

 public:
  bool MojiCode;    // the file was read as UTF-8; the writer writes UTF-8
  double Jikukaku;  // the drawing's axis angle ("hk"), degrees
  Text ZumenFile;   // the host's drawing file ("file=")
  // Scale of each layer group 0 … 15 ("hs"): drawing mm per paper mm, 50 at 1:50.
  std::array<double, 16> LGrpScale;
  double ZumenXsize;  // paper width, paper mm ("hzs")
  double ZumenYsize;  // paper height, paper mm ("hzs")
  // Text styles 1 … 10 ("hcw", "hch", "hcd", "hcc"), sizes in paper mm; entry 0 unused.
  std::array<TJwwTextStyle, 11> Mojisyu;
  std::array<int32_t, 356> RGB{};  // the values of "hrgb", in order, kept as read
  bool Zusun;                      // paper-unit mode ("bz"); S_EntAll sends "bz" back first
  // A rectangle the host gives ("hn"), drawing mm; S_Area sends it back.
  double AreaX1, AreaY1, AreaX2, AreaY2;
  // The host's current settings: the first record of each kind.
  int32_t CurLGrp;                   // layer group 0 … 15
  int32_t CurLay;                    // layer 0 … 15
  int32_t CurCol;                    // colour number
  int32_t CurLtp;                    // line-type number
  int32_t CurWid;                    // line width, the host's number 0 … 30000 (when WidF)
  int32_t CurMjs;                    // text style 1 … 10, or 0: the free style below
  double CurMjsW, CurMjsH, CurMjsD;  // free style's width, height, spacing, paper mm
  int32_t CurMjsC;                   // free style's colour number
  Text CurFont;                      // font name; empty when the host sent none
  // Entry n (1 … 99) is the host's point n, drawing mm; entry 0 is never filled.
  std::array<TJwwIndPoint, 100> IPoints;
  int32_t IPointN;                // indicated-point records accepted
  bool WidF;                      // the file carried "lw": widths are written
  std::vector<int32_t> LGrpStat;  // 16 layer-group states, as the host wrote them
  std::vector<Text> LGrpName;     // 16 layer-group names
  std::vector<int32_t> LayStat;   // 256 layer states, layer group × 16 + layer
  std::vector<Text> LayName;      // 256 layer names, same index
  // Every held entity in arrival order, then each kind's array with its count
  // (the array may be longer: it grows in steps of 1000). Only the first
  // count entries hold entities. The kinds, records and arrays are listed in
  // EntityKinds.def; VisitEntity walks them.
  int32_t EntN;
  std::vector<TJwwEntNo> EntNo;
  int32_t EntLineN;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // the line of the dimension being read
  int32_t EntCircN;
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN;
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN;
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN;
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN;
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN;
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN;
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N;
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N;
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N;
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN;
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN;
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON;
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN;
  std::vector<TJwwEntSldD> EntSldG;
  int32_t t_MemN;
  std::vector<Text> t_Mem;  // the command buffer, one command an entry; the first t_MemN count
  int32_t t_PLineN;
  std::vector<TJwwPLine> t_PLine;  // the polyline buffer; the first t_PLineN count
  // Display colour, red + green × 256 + blue × 65536, of the last colour and
  // the last solid colour an A_… operation set.
  int32_t aCol;
  int32_t aSCol;

  // --- model ----------------------------------------------------------------
  // Every field to its initial value; the tables sized, the arrays emptied.
  void DataInit();
  // Releases the tables and arrays; the counts stay as they are.
  void DataFree();
  // Appends (kind, index) to the arrival order.
  void SetEntNo(int32_t a_yn, int32_t a_no);
  // Writes the running attributes into at (here, as every entity read takes
  // them).
  void SetEntAttr(TJwwEntAttr& at) {
    at.IPNo = w_IPNo;
    at.LGrp = w_LGrp;
    at.Lay = w_Lay;
    at.Col = w_Col;
    at.Ltp = w_Ltp;
    at.Wid = w_Wid;
    at.Attr = w_Attr;
  }
  // a1 := a2, all seven fields.
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);
  // Colour number of a colour-list position: 1 … 9 themselves, 10 and up
  // 101 and up; 0 or less: CurCol.
  int32_t GetColorItems(int32_t col) const;
  // Line-type number of a line-type-list position: 1 … 9 themselves, 10 … 18
  // are 11 … 19, 19 and up 31 and up; 0 or less: CurLtp.
  int32_t GetLtypeItems(int32_t ltp) const;
  // Display colour of a colour number (1 … 9, 101 … 116), red + green × 256 +
  // blue × 65536; 0 for any other number.
  int32_t GetColorDisp(int32_t col) const;

  // --- reader ---------------------------------------------------------------
  // Reads JWC_TEMP.TXT into the fields; false when it is missing or unreadable.
  // A read that fails partway leaves the lines before the failure read in.
  // A NUL ends what is read: the records before it are read in, and the
  // form with err stays true and says in err.nulOffset and err.unreadBytes
  // where it stopped (see FileError); the form without err gives false.
  // A tool that sends entities back must not answer from such a read.
  bool OpenTempFile(const Text& fn);
  // The same, saying in err why the file could not be read, or where a NUL
  // cut it.
  bool OpenTempFile(const Text& fn, FileError& err);
  // Reads the bytes of an exchange file the way OpenTempFile reads the file;
  // err tells a NUL's cut the same way, and OutOfMemory when memory ran out
  // (what was read before stays).
  void OpenTempBytes(std::string_view bytes);
  void OpenTempBytes(std::string_view bytes, FileError& err);
  // After a read that gave true: whether the file is the host's request, not
  // an answer a tool wrote into it earlier (a tool run twice on one folder
  // reads its own answer). The host writes the indicated points its batch
  // file asks for ("hp"); no answer carries one. So it is true when at least
  // one point was read and, if a NUL cut the file (err from OpenTempFile),
  // every point 1 … pointsUsed (the ones the tool builds from, 0 … 99)
  // arrived before the cut. A batch file that asks for no point cannot be
  // told apart this way: ask for one.
  bool IsHostRequest(const FileError& err, int32_t pointsUsed) const;

  // --- entity accumulation --------------------------------------------------
  // The running attributes that the entities added after them take; each
  // writes only the running state (and aCol / aSCol where named). A mode of 1
  // reads the number as a list position (GetColorItems, GetLtypeItems).
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);  // also aCol
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);  // -1: CurWid; outside 0 … 30000: 0
  // Style 0 is the free style of width mw, height mh, spacing md (paper mm)
  // and colour col; outside 0 … 10: the current style. Also aCol.
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);  // outside 0 … 8: 0
  // Empty or "<>": CurFont; when the host sent no font either, the texts
  // added take none, and sending them back writes no font command.
  void A_Font(const Text& fnt);
  void A_PCol(int32_t col, int32_t mode);  // point colour; also aCol
  void A_SCol(int32_t col);                // packed solid colour; outside 0 … 0xFFFFFF: 0; also aSCol
  void A_SColRGB(int32_t r, int32_t g, int32_t b);  // each outside 0 … 255: 0; also aSCol
  void A_Attr(int32_t att);                         // bits 1, 2, 4, 16, and 8 without 16

  // Each adds one entity of its kind to its array and the arrival order,
  // with the running attributes or, in the second form, with at; a
  // degenerate entity adds nothing.
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  // A point in the point colour.
  void A_Ten(double ax, double ay);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  // A marker of code acod (outside -7 … 11: -3), magnification abai (0: 1;
  // the shape's paper size times abai times the scale), angle aang in degrees.
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  // Centre, radius ar along the axis, start angle asa and end angle aea
  // (counter-clockwise, from the tilt), flatness ah (radius across ÷ ar;
  // 0: 1) and tilt aka, all as TJwwEntArc reads them.
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea, double ah,
             double aka);
  // Text am of kind ano (0 … 9 as TJwwEntText; outside: 0), its baseline from
  // (ax1, ay1) in direction (ax2, ay2), in the running style, Mbs and font.
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, const Text& am);
  void A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const Text& am);
  // Dimension line (lx1, ly1)-(lx2, ly2), value text at (tx1, ty1) in direction
  // (tx2, ty2); m blank: the line's length, BlankDimValueText.
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
             const Text& m);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
             double tx2, double ty2, const Text& m);
  // Straight solids in the running solid colour; a four-point solid with
  // coinciding corners becomes a three-point solid or nothing.
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                double ax4, double ay4);
  // Circular solids "sc" (a sector; code 0, 5, 100 or -1) and "se" (a
  // segment; 0 or 100): centre, radius, flatness, tilt, start and end angle
  // in degrees, as an arc's (TJwwEntArc).
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int32_t acod);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int32_t acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  // Ring solids "so" and "sg": as the circular ones, inner radius ari below ar.
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);

  // --- command buffer and state commands ------------------------------------
  // Resets the attribute cache: the next state command of each kind is written.
  void S_Init();
  // Appends s to the command buffer as it is.
  void SendMem(const Text& s);
  // Empties the command buffer.
  void StopJwwGaibu();
  // Writes the buffer to fn ("hq" when empty), UTF-8 when MojiCode; true when
  // written. When the file cannot be written it is deleted, so that the host
  // does not take its own request for the answer; but when fn is the file
  // OpenTempFile read and no longer the version read (another run's answer
  // is there), it stays. When memory runs out, before (MemoryFailed) or while
  // the lines are encoded, nothing is written and the file stays as it was.
  bool SaveTempFile(const Text& fn);
  // The same, saying in err why the file could not be written.
  bool SaveTempFile(const Text& fn, FileError& err);
  // The bytes SaveTempFile writes, without the file; empty when memory ran
  // out (MemoryFailed), which the form with err tells as OutOfMemory.
  std::string SaveTempBytes();
  std::string SaveTempBytes(FileError& err);
  // True once memory ran out while commands were buffered or entities added:
  // the buffer or the held entities lack something. SaveTempFile and
  // SaveTempBytes then write nothing (the file stays as it was) and say
  // OutOfMemory (ENOMEM) in err. StopJwwGaibu, which empties the buffer,
  // clears a failure of the buffer; one of the held entities stays until
  // DataInit.
  bool MemoryFailed() const { return bufferFailed_ || heldFailed_; }
  // "h#" and s.
  void S_Comment(const Text& s);
  // "hn" with AreaX1 … AreaY2.
  void S_Area();
  // The state commands: each is written only when it changes what the cache
  // holds; a mode of 1 reads the number as a list position.
  void S_LGrp(int32_t lgrp);              // "lg" and a hex digit: 0 … 15
  void S_Lay(int32_t lay);                // "ly" and a hex digit: 0 … 15
  void S_Col(int32_t col, int32_t mode);  // "lc"
  void S_Ltp(int32_t ltp, int32_t mode);  // "lt"
  void S_Wid(int32_t wid);                // "lw", only when WidF; -1: CurWid; outside 0 … 30000: 0
  // "cn" and the style 1 … 10; style 0: "cn0" with width, height, spacing
  // (paper mm) and colour; outside 0 … 10: the current style.
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);  // "cc", the Mbs number 0 … 8; outside: 0
  // "cn\"$" and the name; empty or "<>": CurFont. When CurFont is empty too
  // (the host sent no font), nothing is written and the host keeps its own.
  void S_Font(const Text& fnt);
  void S_PCol(int32_t col, int32_t mode);           // "pn", the point colour
  void S_SCol(int32_t col);                         // "lc10" and the packed colour 0 … 0xFFFFFF
  void S_SColRGB(int32_t r, int32_t g, int32_t b);  // "lc10" and r + g × 256 + b × 65536
  // "z1" … "z5" for the flags of the next entity (bits 1, 2, 4, 8, 16 of
  // att); z4 only without z5.
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // --- entity commands ------------------------------------------------------
  // Each appends one entity command; a degenerate entity, or one with a
  // number that is not finite, appends nothing.
  void S_Line(double x1, double y1, double x2, double y2);  // the four numbers alone
  void S_PLineStart();                                      // "pl"
  void S_PLineEnd();                                        // "#"
  // The polyline buffer as one "pl" … "#" block (one segment: a plain line).
  void S_PLine();
  // Empties the polyline buffer.
  void S_PLineReset();
  // Adds a segment to the polyline buffer.
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_Ten(double x, double y);  // "pt", a point ("Ten")
  // "pt" with code cod -7 … 11, magnification bai, angle ang in degrees.
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);  // "ci"
  // "ci" with start and end angle, flatness and tilt, as TJwwEntArc reads them.
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  // "ch" … "c2" by kind no (0 … 9, as TJwwEntText), the baseline from (x1,
  // y1) in direction (x2, y2); the size is the last "cn" sent.
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const Text& m);
  // "msg", the line, "cs" and the value (m blank: BlankDimValueText of the
  // line's length); the value takes the last "cn" sent.
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
             const Text& m);
  // "sl" with two, three or four points; four with coinciding corners become
  // three points or nothing.
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
  // "sc" and "se": centre, radius, flatness, tilt, start and end angle, code.
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  // "so" and "sg": as "sc", then the inner radius.
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // --- re-emission of held entities -----------------------------------------
  // Each sends entity i of its array back: the state commands of its
  // attributes, its flags, its entity command. The a… replace attributes:
  // a layer group or layer of 0 … 15, any other override other than -1.
  void S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  // Also opens and closes the "pl" block of the line's polyline: cn is the
  // open block's number, j the position after which its next segment is sought.
  void S_EntLine(int32_t i, int32_t j, int32_t& cn, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                 int32_t a5);
  void S_EntCircle(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntArc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntTen(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntMark(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntText(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntDim(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                int32_t a7);
  void S_EntSolid2(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntSolid3(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolid4(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidC(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidD(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntSolidO(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidG(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  // Every held entity but block insertions, in arrival order ("bz" first in
  // paper units), then the current layer group and layer; Esc empties the
  // buffer. a1 layer group, a2 layer, a3 colour, a4 line type, a5 width,
  // a6 text colour, a7 Mbs, a8 solid colour.
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  // As S_EntAll, but the lines of polylines go last, one "pl" … "#" block per
  // polyline number.
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);
  // The send-back record: every held entity that the S_Ent… calls, S_EntAll
  // and S_EntAllp since S_Init left out of the answer or wrote changed, by the
  // rules of the entity commands (degenerate shapes, replaced values, dropped
  // flags), with S_EntAll's and S_EntAllp's block insertions, the records
  // the reader skipped and a stop by Esc; in the order of EntNo for each
  // S_EntAll or S_EntAllp, an entity once for each reason. Empty when every
  // entity went back as held. The host erases the selection and draws the
  // answer in its place: a tool that sends its selection back refuses (leaves
  // the file as the host wrote it) unless this is empty. S_Init clears it.
  const std::vector<TJwwResendNote>& ResendNotes() const { return resendNotes_; }

 private:
  friend struct test::TJGdataProbe;  // unit tests read the running state through it

  // The reader fills the arrays; it sizes them ahead from the pace of the
  // file itself, and nothing here calls back into it.
  friend class detail::TempFileReader;
  friend struct detail::TempFileRecords;
  // The file OpenTempFile last read whole, as it was when it was opened
  // (stamp not known after a read that failed): SaveTempFile's failure rule
  // deletes that file, not one another run has put in its place.
  Text readName_;
  FileStamp readStamp_;
  template <class T>
  friend T& detail::AddEntity(TJGdata& g, int32_t kind, std::vector<T>& v, int32_t& n, const TJwwEntAttr& at);
  friend void detail::AppendEntNo(TJGdata& g, int32_t kind, int32_t no);

  // The send-back record, the held entity being sent back (on while an
  // S_Ent… call runs; pos is set by S_EntAll and S_EntAllp) and the records
  // the reader skipped, which S_EntAll and S_EntAllp add to the record.
  std::vector<TJwwResendNote> resendNotes_;
  struct Resending {
    bool on = false;
    int32_t pos = -1, yn = 0, no = 0;
  } resending_;
  std::vector<TJwwResendNote> skippedRecords_;
  // The send-back record and the command buffer (internal/ResendRecord.h,
  // CommandBuffer.h) work on these fields and the ones below.
  friend class detail::ResendRecord;
  friend class detail::ResendScope;
  friend class detail::CommandBuffer;
  void DataInitFields();
  // The host gives "z1" … "z5" to the next entity it reads: the buffer's
  // first flag command since the last entity command (-1 none), so that an
  // entity command that leaves its entity out takes its flags out too.
  int32_t flagsAt_ = -1;
  // Memory ran out on the way, for the buffer (or the record) and for the
  // held entities; see MemoryFailed.
  bool bufferFailed_ = false;
  bool heldFailed_ = false;
  // Run f, and mark the failure instead of throwing when memory runs out.
  template <class F>
  void Guarded(F&& f) noexcept;
  template <class F>
  void GuardedHeld(F&& f) noexcept;

  // A new text's style, Mbs, font and colour from the running state (the
  // reader's and the accumulation's).
  void FillTextStyle(TJwwEntText& t);
  int32_t RunningTextCol() const;
};

// The public arrays and counts above are spelled out for the reader; each row
// of EntityKinds.def must name one of them with its record type.
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit)                                        \
  static_assert(std::is_same_v<decltype(TJGdata::array), std::vector<record>>, #array " holds " #record); \
  static_assert(std::is_same_v<decltype(TJGdata::count), int32_t>, #count " is the count of " #array);
#include "kz28/exchange/EntityKinds.def"

// Calls the member of v that names the kind of a held entity, with its
// record and its index in the kind's array: v.OnLine(const TJwwEntLine&,
// int32_t), v.OnCircle, v.OnArc, v.OnText, v.OnPoint, v.OnMark, v.OnDim,
// v.OnBlock, v.OnSolid2, v.OnSolid3, v.OnSolid4, v.OnSolidC, v.OnSolidD (a
// TJwwEntSldC of EntSldE), v.OnSolidO, v.OnSolidG (EntityKinds.def pairs
// each kind with its member). Calls nothing for another kind or for an index
// outside its kind's count.
template <class Visitor>
void VisitEntity(const TJGdata& g, const TJwwEntNo& r, Visitor&& v);

namespace detail {

template <class T>
const T* HeldAt(const std::vector<T>& v, int32_t count, int32_t i) {
  return i >= 0 && i < count && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

}  // namespace detail

template <class Visitor>
void VisitEntity(const TJGdata& g, const TJwwEntNo& r, Visitor&& v) {
  using detail::HeldAt;
  const int32_t i = r.no;
  switch (r.yn) {
#define KZ28_ENTITY_KIND(kind, value, record, array, count, visit)   \
  case kind:                                                         \
    if (const auto* p = HeldAt(g.array, g.count, i)) v.visit(*p, i); \
    break;
#include "kz28/exchange/EntityKinds.def"
    default:
      break;
  }
}

}  // namespace kz28
