#pragma once
// The Modbus RTU master: one request at a time to the transmitter, the answer collected from the
// port's receive events, checked, re-sent on timeout or CRC error, and handed to a single response
// handler. An answer ends as soon as the bytes its function code calls for are there with a good
// CRC; anything else (too short, bad CRC, junk, a foreign frame) ends by 25 ms of silence. Fully
// event driven on the one thread that uses the master: the port hands it received bytes, the timer
// its ticks.
//
// Modbus RTU answers carry no request number: a late answer to a request the master gave up on
// looks like the answer to the next request of the same shape. So once a request is given up (or
// abandoned, or met a foreign or stale frame) while its answer may still come, the master drains the
// line: it discards what the port holds and waits until the line has been quiet for the silence that
// ends a frame, dropping every byte that arrives meanwhile; a request sent during the drain goes out
// when it is over. A resent request may be answered once per send: whichever answer comes first is
// taken, and the line drains before the next request so that a second one never answers it.
//
// ModbusStep, the program-wide step code of a running request chain (0 = none running), is an int
// owned by whoever owns the master and handed in by reference: callers and the handlers read and set
// it there, and the master sets it to 0 when a good frame arrives while no handler is installed.
//
// Port failures (a port that cannot be opened, a write the port refuses, a device that vanished)
// never throw: the master closes what is left of the port, goes idle, keeps the failure in
// lastError() and passes it to the port error handler, which the program shows to the user, and to
// the failure observer (the session, which ends its operation).
#include "modbus/LineFaults.h"
#include "modbus/ModbusFrame.h"
#include "modbus/ModbusPort.h"
#include "modbus/TrafficObserver.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

namespace parmix {

class LinkClock;

// frame points into the master's receive buffer (byte 0 address, byte 1 function code, then the
// PDU), length counts the CRC bytes too. It is called after the master went idle, so it may send the
// next request at once; doing so sets frame[0] to 0xFF, the other bytes stay until the next answer.
using TModbusResponseEvent = std::function<void(const std::uint8_t* frame, int flags, int length)>;
using TModbusPortErrorEvent = std::function<void(const LinkError& error)>;

// The last request, kept for resending.
struct TModbusRequest {
  std::uint8_t Function = 0;
  std::array<std::uint8_t, kMaxRequestData> Data{};
  int Length = 0;
  std::span<const std::uint8_t> data() const { return {Data.data(), static_cast<std::size_t>(Length)}; }
};

class ModbusMaster {
public:
  static constexpr int kDefaultSlaveAddress = 68;
  static constexpr int kRxBufferSize = 1024;
  static constexpr int kResponseTimeoutMs = 1000;
  static constexpr int kEndOfFrameMs = 25; // at 9600 baud one 12-bit character takes 1.25 ms
  static constexpr int kRetryLimit = 2;
  // The quiet line a drain waits for: the silence that ends a frame on this line.
  static constexpr int kQuietLineMs = kEndOfFrameMs;

  // RxState values.
  static constexpr int rsIdle = 0;
  static constexpr int rsWaiting = 1;   // request sent, no byte yet
  static constexpr int rsReceiving = 2;
  static constexpr int rsChecking = 3;
  static constexpr int rsDraining = 4;  // waiting for a quiet line before the next request

  ModbusMaster(ModbusPort& port, ModbusTimer& timer, int& modbusStep);
  ModbusMaster(const ModbusMaster&) = delete;
  ModbusMaster& operator=(const ModbusMaster&) = delete;

  // The serial port to use, "-" for none. Takes effect when the port is next opened.
  const std::string& PortName() const { return portName_; }
  void SetPortName(std::string name) { portName_ = std::move(name); }

  // Takes the slave address, goes idle, opens the port unless it is open already and allows no
  // resend until the next request. withRxEvent says whether the port delivers received bytes; the
  // port takes that setting when it is opened. False (error reported) when the port cannot be opened.
  bool OpenPort(int address, bool withRxEvent);
  // Stops the timer, clears the handler, discards the port's buffers and closes it.
  void ClosePort();

  // Sends function code and data to the slave, opening the port with address 68 first if needed.
  // False, with nothing stored or sent, for more than 253 data bytes; false (error reported) when
  // the port cannot be opened or refuses the bytes. A request still outstanding is given up. While
  // the line drains, the request is kept and goes out once the line is quiet.
  bool SendRequest(std::uint8_t function, const std::uint8_t* data, int length);
  bool SendRequest(std::uint8_t function, std::span<const std::uint8_t> data)
  {
    return SendRequest(function, data.data(), static_cast<int>(data.size()));
  }
  // Sends the last request again without touching RetryCount; false when there is none yet.
  bool ResendRequest();

  // Installs the handler (an empty one clears it); the port's receive notification follows it.
  void SetResponseHandler(TModbusResponseEvent handler);
  const TModbusResponseEvent& ResponseHandler() const { return handler_; }
  bool HasResponseHandler() const { return static_cast<bool>(handler_); }

  // From the response handler, for a frame that is not the request's answer (another slave, another
  // function, another count or echo): the master waits on for the request's own answer, a fresh
  // response timeout long, and resends on that timeout as it would have. Nothing when the request's
  // answer is in already or the request was given up.
  void KeepWaiting();

  // Gives up the outstanding request: no resend, nothing kept for sending, and when its answer may
  // still come the line is drained before the next request goes out.
  void Abandon();

  // Receive event: the bytes that were waiting at the port.
  void onBytesReceived(std::span<const std::uint8_t> bytes);
  // The timer fired.
  void onTimer();
  // The port reports that it broke down (device unplugged): the failure goes the error path.
  void onPortFailure(PortErrorCode code, const std::string& reason);

  void SetPortErrorHandler(TModbusPortErrorEvent handler) { portErrorHandler_ = std::move(handler); }
  void SetPortFailureObserver(TModbusPortErrorEvent observer) { portFailureObserver_ = std::move(observer); }
  // Called when the master has given up on its request: the last resend went unanswered, or its
  // answer was corrupted. The response handler is not called then; the line is draining.
  void SetGiveUpHandler(std::function<void()> handler) { giveUpHandler_ = std::move(handler); }
  // Reports every frame sent and received, timeout, give-up and dropped byte to observer, stamped
  // with clock's time; nullptr detaches it. The observer must outlive the master or be detached.
  void SetTrafficObserver(TrafficObserver* observer, const LinkClock* clock)
  {
    traffic_ = observer;
    trafficClock_ = clock;
  }
  // The last port failure; cleared when the port opens successfully.
  const LinkError& lastError() const { return lastError_; }
  // What came back wrongly to the last request sent (all its sends); cleared by the next request.
  const LineFaults& LastRequestFaults() const { return faults_; }

  int SlaveAddress() const { return slaveAddress_; }
  int RxState() const { return rxState_; }
  int RxCount() const { return rxCount_; }
  std::span<const std::uint8_t> RxBuffer() const { return rxBuffer_; }
  std::uint8_t ExpectedFunction() const { return expectedFunction_; }
  int RetryLimit() const { return retryLimit_; }
  int RetryCount() const { return retryCount_; }
  const TModbusRequest& LastRequest() const { return lastRequest_; }
  bool RxEventEnabled() const { return rxEvent_; }
  // A request waits for the drain to end.
  bool SendPending() const { return sendWhenQuiet_; }

private:
  bool Transmit();
  void Drain();
  void ResendWithinBudget();
  void CheckFrame();
  void NoteFault(int flags);
  void GiveUp();
  void Fail(PortErrorCode code, const std::string& reason);
  void Trace(TrafficDirection direction, unsigned marks, std::span<const std::uint8_t> bytes) const;

  ModbusPort& port_;
  ModbusTimer& timer_;
  int& modbusStep_;

  std::string portName_ = "-";
  int slaveAddress_ = kDefaultSlaveAddress;
  int rxState_ = rsIdle;
  int rxCount_ = 0;
  bool rxOverflow_ = false; // the current run went beyond RxBuffer; the bytes past it were dropped
  std::array<std::uint8_t, kRxBufferSize> rxBuffer_{};
  std::uint8_t expectedFunction_ = 0;
  int retryLimit_ = kRetryLimit;
  int retryCount_ = -1; // -1: no request since the port was opened, so nothing to resend
  bool answerMayFollow_ = false; // a request went out and its own answer has not been handed on
  bool sendWhenQuiet_ = false;   // LastRequest goes out when the drain ends
  TModbusResponseEvent handler_;
  TModbusRequest lastRequest_;
  bool hasLastRequest_ = false;
  bool rxEvent_ = true;     // receive notification wanted; the port takes it when opened
  bool rxEventOpen_ = true; // the setting the port was opened with
  TModbusPortErrorEvent portErrorHandler_;
  TModbusPortErrorEvent portFailureObserver_;
  std::function<void()> giveUpHandler_;
  LinkError lastError_;
  LineFaults faults_;
  TrafficObserver* traffic_ = nullptr;
  const LinkClock* trafficClock_ = nullptr;
};

// Installs a response handler for its own lifetime and puts back the one it replaced, so a handler
// can never be lost or left behind.
class ScopedResponseHandler {
public:
  ScopedResponseHandler(ModbusMaster& master, TModbusResponseEvent handler)
      : master_(master), previous_(master.ResponseHandler())
  {
    master_.SetResponseHandler(std::move(handler));
  }
  ~ScopedResponseHandler() { master_.SetResponseHandler(std::move(previous_)); }
  ScopedResponseHandler(const ScopedResponseHandler&) = delete;
  ScopedResponseHandler& operator=(const ScopedResponseHandler&) = delete;

private:
  ModbusMaster& master_;
  TModbusResponseEvent previous_;
};

} // namespace parmix
