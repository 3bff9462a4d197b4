#pragma once

#include <typeinfo>

// One row of a table of arithmetic faults: the inputs of a goods line and the error they raise.
struct FaultCase {
    const char* name;
    double price;
    float dailyTarget;
    const std::type_info& error;
    const char* message;
};
