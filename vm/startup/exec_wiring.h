// Connects the execution engine to class loading, object memory and the
// fatal-error context, and creates its stacks (called when object memory is
// created).
#pragma once
#include <cstdint>

bool wireExecution(uint32_t interpreterStackBytes);
