// The exchange with Jw_cad: what the host handed over in JWC_TEMP.TXT, the
// entities added from code, and the command buffer written back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kz28/common/MyFunc.h"
#include "kz28/platform/Platform.h"

namespace kz28 {

// One text style. FillTextStyle copies W, H and D into mw, mh and md of a new text, and C is the
// colour number that text takes.
struct TJwwTextStyle {
  double W = 3.0;
  double H = 3.0;
  double D = 0.0;
  int32_t C = 2;
};

// One point indicated in the host. Test flg before using x and y: 0, 0 is also a possible
// position, so the coordinates alone cannot tell a missing point from one at the origin.
struct TJwwIndPoint {
  bool flg = false;
  double x = 0.0;
  double y = 0.0;
  int32_t sta = 0;
};

// Ties the separate entity arrays together: yn is the kind and no the zero-based index in that
// kind's array. The A_ methods use 1 line, 2 circle, 3 arc, 4 text, 5 point, 6 marker, 7
// dimension, 9 to 11 solids with two to four corners, and 12 to 15 EntSldC, EntSldE, EntSldO and
// EntSldG. None of them issues 8.
struct TJwwEntNo {
  int32_t yn = 0;
  int32_t no = 0;
};

// The attributes carried by each entity kind. The running A_ forms fill it through SetEntAttr and
// then replace Col for points, markers and texts, whose colours are kept apart from w_Col.
struct TJwwEntAttr {
  int32_t IPNo = 0;
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
  int32_t Wid = 0;
  int32_t Attr = 0;
};

// A straight line between two end points. Lines added by A_Line have CrvNo 0 and end points that
// differ by at least 1e-10 in x or y.
struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// A full circle; A_Circle stores one only if cr is above 1e-10.
struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0;
};

// An arc with flatness he and radius cr. A_Arc stores 1.0 for a flatness of zero, so added arcs
// never hold a zero he.
struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
};

// A text with its style resolved when it is added: cn keeps the style number, while mw, mh, md and
// fo are copies, so later style changes leave it alone. x2, y2 are tested against zero and not
// against x1, y1, so they act as a direction and not as an end point. In added texts no is 0 to 9.
struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;
  int32_t cc = 0;
  int32_t cn = 0;
  double mw = 0.0, mh = 0.0, md = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  Text fo;
  Text st;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
};

// A marker with scale bai, angle ang and code cod. A_Mark keeps cod within -7 to 11 and never
// stores a zero scale.
struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
  int32_t cod = 0;
};

// A dimension: its line and its value text. lin and txt carry attribute records of their own
// besides att, so the text's colour can differ from the line's; a change of layer or group has to
// be made in all three.
struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
};

// A block reference with its name. The class has no A_ method that adds one.
struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0.0, py = 0.0;
  Text nam;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// A triangle. A_Solid3 stores it only when no two corners coincide.
struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

// A quadrilateral. A_Solid4 stores one only if all four corners differ; when two neighbouring
// corners coincide the shape is handed to A_Solid3 and lands in EntSld3.
struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

// A circular solid without an inner radius, used for both EntSldC and EntSldE. The permitted fl
// depends on the array: A_SolidC accepts 0, 5, 100 and -1, A_SolidD only 0 and 100.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
  int32_t fl = 0;
};

// A ring solid, used for EntSldO and EntSldG; ri is the inner radius, above zero and below cr in
// added entries. Despite the matching letter, A_SolidD does not fill this type but TJwwEntSldC.
struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0, ri = 0.0;
};

struct TJwwPLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// Holds one exchange from start to end. OpenTempFile fills the host's settings, points and
// entities; the A_ methods append further entities using the running attributes; the S_ methods
// build commands for the host; SaveTempFile writes the answer. S_Init has to come between reading
// and the first S_ command, because reader and writer share the same w_ members.
class TJGdata {
 public:
  TJGdata();           // Create
  virtual ~TJGdata();  // Destroy
  // Pass the object by reference; it cannot be copied.
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

 private:
  // Running attribute state: the reader's bookkeeping while a file is read,
  // the writer's attribute cache afterwards.
  bool w_FlgLGrp = true;
  bool w_FlgLay = true;
  bool w_FlgCol = true;
  bool w_FlgLtp = true;
  bool w_FlgWid = true;
  bool w_FlgMjs = true;
  bool w_FlgMbs = true;
  bool w_FlgFont = true;
  bool w_FlgPCol = true;
  bool w_FlgSCol = true;
  int32_t w_IPNo = 0;
  int32_t w_LGrp = 0;
  int32_t w_Lay = 0;
  // Colour number for new lines, circles and arcs. Points, markers, texts and solid fills take
  // theirs from w_PtCol, the text style and w_SlCol.
  int32_t w_Col = 1;
  int32_t w_Ltp = 1;
  // A_Wid keeps this within 0 to 30000.
  int32_t w_Wid = 0;
  // Running text style. 1 to 10 select an entry of Mojisyu; 0 is the free style, described by the
  // w_MjsW, w_MjsH, w_MjsD and w_MjsC that follow.
  int32_t w_Mjs = 1;
  // New texts read these free-style values only while w_Mjs is outside 1 to 10.
  double w_MjsW = 2.0;
  double w_MjsH = 2.0;
  double w_MjsD = 0.0;
  int32_t w_MjsC = 1;
  // Copied into cc of each new text; A_Mbs keeps it within 0 to 8.
  int32_t w_Mbs = 0;
  Text w_Font;
  // Bit set built by A_Attr from 1, 2, 4, 8 and 16; that method never leaves 8 and 16 set
  // together.
  int32_t w_Attr = 0;
  int32_t w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  // Separate from w_Col, so A_Col does not recolour later points and markers.
  int32_t w_PtCol = 1;
  // Packed red/green/blue from 0 to 16777215, not a colour number.
  int32_t w_SlCol = 0;

 public:
  bool MojiCode = false;
  double Jikukaku = 0.0;
  Text ZumenFile;
  std::array<double, 16> LGrpScale{};
  double ZumenXsize = 1189.0;
  double ZumenYsize = 841.0;
  std::array<TJwwTextStyle, 11> Mojisyu{};  // 1..10; entry 0 unused
  std::array<int32_t, 356> RGB{};
  bool Zusun = false;
  double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;
  int32_t CurLGrp = 0;
  int32_t CurLay = 0;
  int32_t CurCol = 1;
  int32_t CurLtp = 1;
  // Stands in when A_Wid is given -1.
  int32_t CurWid = 0;
  // Replaces a style number outside 0 to 10 in A_Mjs. When it is 0, CurMjsW, CurMjsH, CurMjsD and
  // CurMjsC are taken along with it.
  int32_t CurMjs = 1;
  double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;
  int32_t CurMjsC = 1;
  // The font A_Font falls back to for an empty name or "<>".
  Text CurFont;
  std::array<TJwwIndPoint, 100> IPoints{};  // entry n is the host's point n
  int32_t IPointN = 0;
  bool WidF = false;
  std::vector<int32_t> LGrpStat;
  std::vector<Text> LGrpName;
  std::vector<int32_t> LayStat;
  std::vector<Text> LayName;
  int32_t EntN = 0;
  // One kind and index pair per entity across the arrays below; see TJwwEntNo for the codes.
  std::vector<TJwwEntNo> EntNo;
  // Number of lines held. Here and for the other kinds go by the count and not by the vector's
  // size(): the last entry is at count - 1, as A_Dim relies on.
  int32_t EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;
  int32_t EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  // Filled by A_SolidD, with the same record type as EntSldC.
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;
  int32_t t_MemN = 0;
  // The command buffer; t_MemN counts its commands.
  std::vector<Text> t_Mem;
  int32_t t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;
  // Display colour belonging to the colour last set through A_Col, A_Mjs or A_PCol.
  int32_t aCol = 0;
  // Display colour of the solid fill; after A_SCol or A_SColRGB it equals w_SlCol.
  int32_t aSCol = 0;

  // --- model ----------------------------------------------------------------
  void DataInit();
  void DataFree();
  // Call it before appending the entity, with the kind's count as a_no: that count is the index
  // the new entry will get. The first line added gives SetEntNo(1, 0).
  void SetEntNo(int32_t a_yn, int32_t a_no);
  // Fills at from the running attributes; the short A_ forms start with it.
  void SetEntAttr(TJwwEntAttr& at);
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);
  // Translates the col argument of A_Col, A_Mjs and A_PCol when their mode is 1.
  int32_t GetColorItems(int32_t col);
  int32_t GetLtypeItems(int32_t ltp);
  // Turns a colour number into the display colour kept in aCol.
  int32_t GetColorDisp(int32_t col);

  // --- reader ---------------------------------------------------------------
  bool OpenTempFile(const Text& fn);
  // The same, saying in err why the file could not be read.
  bool OpenTempFile(const Text& fn, FileError& err);

  // --- entity accumulation --------------------------------------------------
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  // With mode 1 col is first translated by GetColorItems; otherwise it is stored as given. A_Ltp
  // treats its line type alike.
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  // The sizes and colour matter to new texts only for style 0; styles 1 to 10 use the table in
  // Mojisyu.
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const Text& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  // Here and below, an entity refused as degenerate is dropped without a sign to the caller. To
  // find out, compare the kind's count before and after the call.
  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea, double ah,
             double aka);
  // ax2, ay2 give the direction; a zero direction or a text of blanks only adds nothing.
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2, const Text& am);
  void A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const Text& am);
  // With a blank m the measured length becomes the text.
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
             const Text& m);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
             double tx2, double ty2, const Text& m);
  // The fill of any solid comes from the running solid colour, also in the form with explicit
  // attributes, so call A_SCol or A_SColRGB first.
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int32_t acod);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  // Adds to EntSldE, as kind 13.
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada, int32_t acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada, double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka, double asa,
                double ada, double ari);

  // --- command buffer and state commands ------------------------------------
  void S_Init();
  void SendMem(const Text& s);
  void StopJwwGaibu();
  // Returns false when the file could not be written.
  bool SaveTempFile(const Text& fn);
  // The same, saying in err why the file could not be written.
  bool SaveTempFile(const Text& fn, FileError& err);
  void S_Comment(const Text& s);
  void S_Area();
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(const Text& fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  // Five bools choose this overload and five ints the next one; a call that mixes them is
  // ambiguous and does not compile.
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);

  // --- entity commands ------------------------------------------------------
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLine();
  void S_PLineReset();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const Text& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2, double ty2,
             const Text& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // --- re-emission of held entities -----------------------------------------
  void S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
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
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);

 private:
  friend struct TJGdataProbe;  // unit tests read the running state through it

  void ParseTempLine(const Text& line);

  // Reader's working state (owned by the reader's implementation).
  friend struct TJGdataReader;   // the record dispatch table
  std::array<Text, 400> r_Word;  // word slots, reused from line to line
  int32_t r_WordN = 0;           // words of the line being parsed
  int32_t r_WordUsed = 0;        // slots the previous line may have filled
  Text r_Tmp;                    // scratch for parts of word 0
  void SplitTempLine(std::u16string_view line);
  void DispatchTempLine();

  // Writer's / re-emission's private helpers (owned by their implementations).
  void FillTextStyle(TJwwEntText& t);  // accumulation: running style, Mbs and font of a new text
  int32_t RunningTextCol() const;      // accumulation: colour a new text takes from its style
};

}  // namespace kz28
