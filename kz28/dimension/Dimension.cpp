#include "kz28/dimension/Dimension.h"

#include "kz28/dimension/internal/DimensionGeometry.h"
#include "kz28/dimension/internal/DimensionLayout.h"
#include "kz28/dimension/internal/DimensionOutput.h"

namespace kz28 {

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

}  // namespace

bool ComposeObliqueDimension(TJGdata& JG, const DimSettings& ds, DimSink& sink) {
  DimensionGeometry g = MeasureDimension(IndicatedPoint(JG, 1), IndicatedPoint(JG, 2), IndicatedPoint(JG, 3),
                                         IndicatedPoint(JG, 4), GroupScale(JG), ds);
  if (!IsDrawableLength(g.DimLength)) {
    sink.ShowMessage(u"寸法が「0」になりますので作図出来ません");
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
  err = FileError{};
  if (!ComposeObliqueDimension(JG, ds, sink)) return DimResult::Refused;
  sink.ShowProgress(u"ファイル生成中です");
  return JG.SaveTempFile(tempFile, err) ? DimResult::Written : DimResult::NotWritten;
}

}  // namespace kz28
