// Natives of zub/fx/print/PrinterJob. This host offers no printer: no job is
// ever made, so the class library sees no printer job, dialogs and pages
// report failure and the remaining calls do nothing.
#include "vm/exec/native.h"

// Every native here writes 0 into result[0]. For this object-returning method that is a null
// reference, so callers never receive a printer job.
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativeGetPrinterJob", "()Lzub/fx/print/PrinterJob;", printerJobGet)
Var* printerJobGet(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// No setup dialog opens, and the 0 reads as false.
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativePrinterSetupDialog", "(Lzub/ui/Window;)Z", printerJobSetupDialog)
Var* printerJobSetupDialog(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// Starting a job always fails, since 0 means false.
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativeStart", "()Z", printerJobStart)
Var* printerJobStart(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// No page is printed, and the call reports false.
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativePrintPage", "()Z", printerJobPrintPage)
Var* printerJobPrintPage(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// No image buffer is made, whatever size is asked for; the result is a null Image.
ZUB_NATIVE("zub/fx/print/PrinterJob", "getImageBuffer", "(II)Lzub/fx/Image;", printerJobGetImageBuffer)
Var* printerJobGetImageBuffer(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// The PageFormat argument is left untouched.
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativeGetPage", "(Lzub/fx/print/PageFormat;)V", printerJobGetPage)
Var* printerJobGetPage(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// The method returns void, so the 0 written only fills the result slot.
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativeEnd", "()V", printerJobEnd)
Var* printerJobEnd(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// Cancelling has nothing to stop.
ZUB_NATIVE("zub/fx/print/PrinterJob", "nativeCancel", "()V", printerJobCancel)
Var* printerJobCancel(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}

// The image and the six doubles of the page rectangle are ignored.
ZUB_NATIVE("zub/fx/print/PrinterJob", "putPageRect", "(Lzub/fx/Image;DDDDDD)V", printerJobPutPageRect)
Var* printerJobPutPageRect(Var* result, Var* args) {
  (void)args;
  result[0] = 0;
  return result;
}
