// The resident VM: "--" keeps a process with the hidden "Preloaded Zub VM"
// window running until it is told to quit; "-" tells it to quit.
#pragma once

// Runs the resident VM's message loop, unless one is already resident.
void runPreloadedVm();
// Asks the resident VM, if any, to quit.
void quitPreloadedVm();
// Whether a resident VM exists; with quit set it is also asked to quit (and
// the answer is false). The logic of the class library's isLoaded query.
bool isPreloadedVmLoaded(bool quit);
