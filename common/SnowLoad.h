#pragma once
// The snow load per unit area of a surface, as both editions' snow settings
// give it: the unit weight per centimetre of depth times the depth, reduced
// on a slope by the roof shape factor when that factor is switched on.
namespace kv {

// Snow load (N/m2) of a surface of slope aRad (radians, either sign) for a
// unit weight unitWeight (N/m2 per cm of depth), a depth (cm) and the shape
// factor switch shapeFactor (> 0 on): unitWeight x depth, times
// sqrt(cos(1.5 aRad)) when on and |aRad| > 0.001; a slope of 60 degrees or
// more holds no snow.  A negative unit weight or depth (a damaged setting)
// gives no snow rather than a load whose sign depends on the other value.
float SnowLoad(int unitWeight, int depth, int shapeFactor, float aRad);

} // namespace kv
