#pragma once

#include <QString>

// numerator / denominator as a percentage with two decimals, halves rounded up ("3.13%" for 1
// of 32); computed from the integers so that no binary fraction tips a half. "-%" for 0 of 0.
QString PercentText(int numerator, int denominator);
