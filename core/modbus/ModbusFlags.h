#pragma once
// Flags the master hands to the response handler with each frame (bits, combined with or).
namespace parmix {

enum ModbusFlags : int {
  mfCrcError = 1,      // the last two bytes are not the CRC of the others (such frames are never delivered)
  mfWrongAddress = 2,  // first byte is not the slave address
  mfWrongFunction = 4, // second byte is neither the function code nor its exception form
  mfWrongAnswer = 8,   // a well-formed answer that does not fit the request sent (byte count, echo)
  mfException = 128,   // the device answers an exception with bit 7 of the function code set
};

} // namespace parmix
