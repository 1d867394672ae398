// The entry points: measure, refuse a zero length, lay out, send.
#include "kz28/dimension/Dimension.h"

#include <cmath>

#include "kz28/dimension/internal/DimensionGeometry.h"
#include "kz28/dimension/internal/DimensionLayout.h"
#include "kz28/dimension/internal/DimensionOutput.h"

namespace kz28 {

using namespace detail;

namespace {

DimPoint IndicatedPoint(const TJGdata& JG, int n) {
  return {JG.IPoints[n].x, JG.IPoints[n].y};
}

double GroupScale(const TJGdata& JG) {
  // The reader keeps CurLGrp within 0..15; the clamp only guards a caller
  // that set it by hand.
  const int32_t lgrp = JG.CurLGrp < 0 ? 0 : (JG.CurLGrp > 15 ? 15 : JG.CurLGrp);
  return JG.LGrpScale[static_cast<size_t>(lgrp)];
}

// The length is measured between points 1 and 2; when it comes out unusable
// while they lie apart, the points are so far from each other or from the
// origin that the measure overflowed or was lost in rounding.
bool MeasuredPointsApart(const TJGdata& JG) {
  const DimPoint a = IndicatedPoint(JG, 1), b = IndicatedPoint(JG, 2);
  const long double d = std::hypot(static_cast<long double>(b.x) - a.x, static_cast<long double>(b.y) - a.y);
  return !std::isfinite(d) || d >= 1e-10L;
}

}  // namespace

bool ComposeObliqueDimension(TJGdata& JG, const DimSettings& ds, DimSink& sink) {
  DimensionGeometry g = MeasureDimension(IndicatedPoint(JG, 1), IndicatedPoint(JG, 2), IndicatedPoint(JG, 3),
                                         IndicatedPoint(JG, 4), GroupScale(JG), ds);
  if (!IsDrawableLength(g.DimLength)) {
    sink.ShowMessage(MeasuredPointsApart(JG) ? u"指示点が離れすぎて寸法を測れませんので作図出来ません"
                                             : u"寸法が「0」になりますので作図出来ません");
    return false;
  }
  sink.ShowProgress(u"処理中です");
  SendDimension(JG, LayOutDimension(JG, g, ds));
  return true;
}

DimMeasure MeasureObliqueDimension(const TJGdata& JG, const DimSettings& ds) {
  DimMeasure m;
  m.Scale = GroupScale(JG);
  const DimensionGeometry g = MeasureDimension(IndicatedPoint(JG, 1), IndicatedPoint(JG, 2),
                                               IndicatedPoint(JG, 3), IndicatedPoint(JG, 4), m.Scale, ds);
  if (!IsDrawableLength(g.DimLength)) return m;
  // The value as it would be drawn in millimetres at the finest precision,
  // so the length reads as the value does.
  DimSettings plain;
  plain.TextStyleIndex = ds.TextStyleIndex;
  plain.PrecisionIndex = 8;
  plain.RoundingMode = 2;
  m.Length = LayOutDimension(JG, g, plain).ValueText;
  return m;
}

DimResult DrawObliqueDimension(TJGdata& JG, const DimSettings& ds, DimSink& sink, const Text& tempFile,
                               FileError& err) {
  // Clears an error left by an earlier call, so err is also blank when the dimension is refused.
  err = FileError{};
  if (!ComposeObliqueDimension(JG, ds, sink)) return DimResult::Refused;
  sink.ShowProgress(u"ファイル生成中です");
  return JG.SaveTempFile(tempFile, err) ? DimResult::Written : DimResult::NotWritten;
}

}  // namespace kz28
