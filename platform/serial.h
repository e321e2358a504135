// Serial ports: terminal devices opened by device node, exclusively, in raw
// mode, configured for baud rate, character format and flow control, read
// without blocking and written with a bounded wait for room.
//
// Port names: the VM names a port "COMn:" (n from 1 to 255, "COM" in any
// case). The node behind it is, in this order: the environment variable
// ZUB_SERIAL_<n>; the text value "COM<n>" of the registry key
// HKEY_LOCAL_MACHINE\Software\zub\SerialPorts; /dev/ttyS<n-1>. No other name
// reaches the operating system.
//
// One thread may write to a port while another reads, discards, cancels or
// configures it; only closing must wait until nobody else uses the port.
#pragma once
#include <string>

#include "platform/types.h"

struct PlatSerialPort;

// Parity (the VM's numbering).
constexpr int PLAT_PARITY_NONE = 0, PLAT_PARITY_ODD = 1, PLAT_PARITY_EVEN = 2, PLAT_PARITY_MARK = 3,
              PLAT_PARITY_SPACE = 4;

// A line setting. dataBits 5..8; parity one of the above (other values mean
// none); stopBits 1 or 2, any other value keeps the device's setting.
struct PlatSerialLine {
  uint32_t baud = 9600;
  int dataBits = 8;
  int parity = PLAT_PARITY_NONE;
  int stopBits = 1;
};

// The device node of a port name, false (and *device empty) when the name is
// not "COMn:" with n from 1 to 255.
bool platSerialDeviceFor(const WString& name, std::string* device);

// Opens a terminal device for reading and writing: without becoming the
// controlling terminal, without blocking, exclusively (no other open of the
// node succeeds, in this process or another, while this one lasts), raw,
// reads returning at once. Anything that is not a terminal device is
// refused. Null on failure, with the reason in *error (an errno value) when
// error is not null.
PlatSerialPort* platSerialOpen(const std::string& device, int* error);

// Sets the line; flow control is switched off, DTR dropped and RTS raised.
// Rates without a standard constant use the driver's arbitrary-rate request,
// which some drivers refuse. False when the device refuses the setting.
bool platSerialSetLine(PlatSerialPort* port, const PlatSerialLine& line);
// Hardware (RTS/CTS) and software (XON/XOFF) flow control, each on or off.
bool platSerialSetFlowControl(PlatSerialPort* port, bool hardware, bool software);

// One read of what has arrived, up to n bytes: the count (0 when nothing
// has), -1 when the device fails (a hung-up line, for instance).
int64_t platSerialRead(PlatSerialPort* port, void* buf, size_t n);
// Writes up to n bytes, waiting at most waitMs for room: the count written,
// 0 when no room came in time, -1 when the device fails or the port was
// cancelled.
int64_t platSerialWrite(PlatSerialPort* port, const void* buf, size_t n, uint32_t waitMs);
// Waits until everything written has left the device; false on failure.
bool platSerialDrain(PlatSerialPort* port);
// Drops what is buffered in both directions.
void platSerialDiscard(PlatSerialPort* port);
// Makes every wait of platSerialWrite, now and later, end at once with -1.
// Callable from any thread while the port is open.
void platSerialCancel(PlatSerialPort* port);
// Closes the device and frees the port.
void platSerialClose(PlatSerialPort* port);

// Tests and diagnostics: the device's descriptor.
int platSerialDescriptor(PlatSerialPort* port);
// The output rate of any terminal descriptor in bits per second, 0 on
// failure (tests look at the other side of a pseudo-terminal with it).
uint32_t platSerialRateOf(int descriptor);
