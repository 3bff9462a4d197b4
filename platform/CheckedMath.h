#pragma once

// Floating-point arithmetic that raises the class library's errors instead of producing an
// infinity or a NaN: EZeroDivide "Floating point division by zero", EInvalidOp "Invalid
// floating point operation", EOverflow "Floating point overflow".

double CheckedDivide(double dividend, double divisor);
// Natural logarithm: 0 divides by zero, a negative argument is an invalid operation.
double CheckedLn(double x);
// A result that came out infinite or NaN raises the matching error.
double CheckedResult(double value);
// Rounds to single precision; a finite value beyond its range overflows.
float CheckedToSingle(double value);
// Truncates toward zero to a 32-bit integer; out of range is an invalid operation.
int CheckedTrunc(double value);
