// The points of ellipses and elliptic arcs for zub/fx/Graphics.getArcPoints:
// a midpoint ellipse whose points are cached by its four parameters.
#pragma once
#include <cstdint>
#include <vector>

// The closed point list of the whole ellipse, starting at angle 0 (cx + rx,
// cy) and running counter-clockwise on the screen, q points per quadrant.
struct EllipsePoints {
  std::vector<int32_t> x, y;
  int32_t quadrant = 0;  // q; 0 when there are no points
  float perDegree = 0;   // 4q / 360 as the arc indexes use it
};
// Computes (or reuses, for the same four arguments) the ellipse's points.
// Null when the ellipse has too many points to hold.
const EllipsePoints* ellipsePoints(int32_t cx, int32_t cy, int32_t rx, int32_t ry);
// Forgets the cached ellipse.
void ellipsePointsReset();

// The first and last point index of an arc between two angles (degrees) on
// an ellipse of 4q points; false for angles that are not finite. When last
// is below first the arc runs through index 0.
bool arcIndexes(float start, float end, int32_t quadrant, float perDegree, int32_t* first, int32_t* last);
