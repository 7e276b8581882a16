#pragma once
// Load terms of a uniform line load w over part of a girder of span l: from
// c after the left end to b before the right end.  cl and cr are the
// fixed-end moments (cl negative under a downward load), m0 the simple-beam
// moment at mid-span, ql and qr the simple-beam end shears.
namespace kv6 {

void CalcCantiSlabCmq(float l, float c, float b, float w, float& cl, float& cr, float& m0, float& ql,
                      float& qr);

} // namespace kv6
