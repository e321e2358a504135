#include "vm/natives/ui/window_state.h"
PlatHandle uiTextInputControl() { return 0; }
