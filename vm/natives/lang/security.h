// State of the security natives: the store that holds the installed
// security manager (a permanent collector root) and the class records they
// compare frames with, found once.
#pragma once
#include "vm/classes/class_model.h"

struct SecurityState {
  ObjHandle store = 0;                      // Object[5]; element 0 the manager; 0 before setup()
  ClassRec* securityClass = nullptr;        // zub/security/Security (skipped by the caller check)
  ClassRec* methodClass = nullptr;          // zub/reflect/Method (never a trusted caller)
  ClassRec* untrustedLoaderClass = nullptr; // the loader-on-stack default
};
extern SecurityState security;

// The caller check: the class of the first frame that is not
// zub/security/Security must be a system class other than
// zub/reflect/Method. Otherwise SecurityException "Illegal Security method
// call." is raised and false returned.
bool securityCallerAllowed();

// Forgets the store and the class records (when memory and classes go away).
void securityForget();
