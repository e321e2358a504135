// Starting the application's main class.
#pragma once
#include <string>

#include "vm/classes/class_model.h"

// Loads the core classes and the main class (8-bit name, '.' or '/'), creates
// the application object and runs onStart. The application object, or 0 with
// the reason in the fatal-error record.
ObjHandle startApplication(const std::string& mainClassName);
