// TJGdata's fields, their initial values and the small bookkeeping operations.
#include "kz28/exchange/JwwGaibu.h"
#include "kz28/exchange/internal/ArrayGrowth.h"
#include "kz28/exchange/internal/EntityArrays.h"
#include "kz28/exchange/internal/MemoryGuard.h"

namespace kz28 {

namespace {

const TJwwEntLine kInitialSunLine = [] {
  TJwwEntLine l;
  l.att.Col = 1;
  l.att.Ltp = 1;
  l.x2 = 1.0;
  return l;
}();

struct DisplayColour {
  int32_t col, r, g, b;
};

// Colour 108 is shown black like 101; every number not listed shows as 0.
constexpr DisplayColour kDisplayColours[] = {
    {1, 0, 192, 192},     {2, 0, 0, 0},       {3, 0, 192, 0},      {4, 192, 192, 0},     {5, 192, 0, 192},
    {6, 0, 0, 255},       {7, 0, 128, 128},   {8, 255, 0, 128},    {9, 255, 128, 255},   {101, 0, 0, 0},
    {102, 255, 0, 0},     {103, 0, 255, 0},   {104, 0, 0, 255},    {105, 255, 255, 0},   {106, 255, 0, 255},
    {107, 0, 255, 255},   {108, 0, 0, 0},     {109, 192, 0, 128},  {110, 192, 128, 64},  {111, 255, 128, 0},
    {112, 128, 192, 128}, {113, 0, 128, 255}, {114, 128, 64, 255}, {115, 192, 192, 192}, {116, 128, 128, 128},
};

template <class T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

}  // namespace

double PaperToDrawing(const TJGdata& jg, double paperMm, int32_t lgrp) {
  if (lgrp < 0 || lgrp > 15) lgrp = jg.CurLGrp;
  if (lgrp < 0 || lgrp > 15) lgrp = 0;
  return paperMm * jg.LGrpScale[static_cast<size_t>(lgrp)];
}

double PaperToDrawing(const TJGdata& jg, double paperMm) {
  return PaperToDrawing(jg, paperMm, jg.CurLGrp);
}

TJGdata::TJGdata() {
  DataInit();
}

TJGdata::~TJGdata() {
  DataFree();
}

void TJGdata::DataInit() {
  bufferFailed_ = heldFailed_ = false;
  resending_ = {};
  GuardedHeld([&] { DataInitFields(); });
}

void TJGdata::DataInitFields() {
  // The running attributes and their flags start as the writer's cache does
  // after S_Init; the reader's own bookkeeping starts empty.
  S_Init();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;

  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  Mojisyu.fill(TJwwTextStyle{3.0, 3.0, 0.0, 2});
  // RGB is zero from construction and not reset here: DataInit empties what
  // a read fills, and "hrgb" records read before a DataInit keep their values
  // (nothing in the library reads them).
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();
  IPoints.fill(TJwwIndPoint{});
  IPointN = 0;
  WidF = false;
  EntN = 0;
  EntNo.clear();
  detail::ForEachEntityArray(*this, [](int32_t, auto& array, int32_t& count) {
    count = 0;
    array.clear();
  });
  EntSunLine = kInitialSunLine;
  t_MemN = 0;
  t_Mem.clear();
  t_PLineN = 0;
  t_PLine.clear();
  aCol = 0;
  aSCol = 0;
  std::vector<TJwwResendNote>().swap(skippedRecords_);
  // Last, as every allocation here: a failure leaves every field above set
  // and these tables empty, which no reader indexes past.
  try {
    LGrpStat.assign(16, 0);
    LGrpName.assign(16, Text());
    LayStat.assign(256, 0);
    LayName.assign(256, Text());
  } catch (...) {
    Release(LGrpStat);
    Release(LGrpName);
    Release(LayStat);
    Release(LayName);
    throw;
  }
}

void TJGdata::DataFree() {
  // IPoints is a fixed table; releasing it means zeroing it.
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  IPoints.fill(TJwwIndPoint{});
  Release(EntNo);
  detail::ForEachEntityArray(*this, [](int32_t, auto& array, int32_t) { Release(array); });
  Release(t_Mem);
  Release(t_PLine);
  Release(resendNotes_);
  Release(skippedRecords_);
}

void TJGdata::SetEntNo(int32_t a_yn, int32_t a_no) {
  GuardedHeld([&] { detail::AppendEntNo(*this, a_yn, a_no); });
}

// Here rather than beside sending back: the entity commands note too, and a
// program that only writes them then links none of the sending back.
void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) {
  a1 = a2;
}

int32_t TJGdata::GetColorItems(int32_t col) const {
  if (col <= 0) return CurCol;
  if (col <= 9) return col;
  // Wraps like the host's own 32-bit arithmetic instead of overflowing.
  return static_cast<int32_t>(static_cast<uint32_t>(col) + 91u);
}

int32_t TJGdata::GetLtypeItems(int32_t ltp) const {
  if (ltp <= 0) return CurLtp;
  if (ltp <= 9) return ltp;
  if (ltp <= 18) return ltp + 1;
  return static_cast<int32_t>(static_cast<uint32_t>(ltp) + 12u);
}

int32_t TJGdata::GetColorDisp(int32_t col) const {
  for (const DisplayColour& c : kDisplayColours) {
    if (c.col == col) return MakeRGB(c.r, c.g, c.b);
  }
  return 0;
}

// Whether what was read is the host's request or a tool's earlier answer.
bool TJGdata::IsHostRequest(const FileError& err, int32_t pointsUsed) const {
  // No command the writer knows is an indicated point, so only the host's
  // file has one.
  if (IPointN <= 0) return false;
  // Points the tool needs may have stood after a NUL: nothing to build from.
  if (err.unreadBytes == 0) return true;
  for (int32_t k = 1; k <= pointsUsed && k < static_cast<int32_t>(IPoints.size()); ++k)
    if (!IPoints[k].flg) return false;
  return true;
}

}  // namespace kz28
