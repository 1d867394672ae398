// Points and angles of the oblique dimension, from the indicated points, the
// layer group's scale and the dialog's distances.
#pragma once

#include "kz28/dimension/DimSettings.h"
#include "kz28/dimension/internal/DimensionMath.h"

namespace kz28::detail {

struct DimensionGeometry {
  // Inputs: the scale and the four paper distances already multiplied by it.
  double Scale = 1.0;
  double ValueGap = 0.0;
  double ExtGap = 0.0;
  double ExtOvershoot = 0.0;
  double ReverseOvershoot = 0.0;
  DimPoint P1, P2, P3, P4;

  double DimAngle = 0.0;
  DimPoint Q2, Q3;  // P2, P3 in the frame where P1->P2 is the x axis
  double ExtAngle = 0.0;
  double ExtLength = 0.0;
  DimPoint U;  // unit vector of the extension lines in the local frame
  DimPoint DimStart, DimEnd;
  double DimLength = 0.0;

  DimPoint Ext1Start, Ext1End, Ext2Start, Ext2End;
  double TextAngle = 0.0;
  DimPoint TextDir;
  DimPoint ValueLineStart, ValueLineEnd;
  DimPoint DimMid;
  DimPoint LeaderEnd;
};

// Scaling, local frame, extension direction and the dimension line with its
// length (everything the zero test needs).
DimensionGeometry MeasureDimension(const DimPoint& p1, const DimPoint& p2, const DimPoint& p3,
                                   const DimPoint& p4, double scale, const DimSettings& ds);

// False for a length that cannot be drawn: below 1e-10, or not finite because
// the indicated points lie so far apart that their differences overflow.
bool IsDrawableLength(double dimLength);

void PlaceExtensionLines(DimensionGeometry& g);

// Direction of the value text: parallel to the dimension line, never upside
// down; the 1e-10 slack keeps a vertical line from flipping on rounding.
double FoldTextAngle(double dimAngle);
void PlaceTextDirection(DimensionGeometry& g);

// The line under the value, the middle of the dimension line and the end of
// the leader; valueWidth is in paper mm.
void PlaceValueLine(DimensionGeometry& g, double valueWidth);

}  // namespace kz28::detail
