// The elementary functions of java/lang/StrictMath: the reference algorithms
// Java names for them (fdlibm 5.3), so that every result is bit for bit the
// one Java requires. Each works on IEEE doubles alone (no extended
// precision, no fused multiply-add).
#pragma once

double strictSin(double x);
double strictCos(double x);
double strictTan(double x);
double strictAsin(double x);
double strictAcos(double x);
double strictAtan(double x);
double strictAtan2(double y, double x);
double strictExp(double x);
double strictLog(double x);
double strictLog10(double x);
double strictLog1p(double x);
double strictExpm1(double x);
double strictSinh(double x);
double strictCosh(double x);
double strictTanh(double x);
double strictHypot(double x, double y);
double strictCbrt(double x);
double strictPow(double x, double y);
