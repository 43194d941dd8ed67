#include "modbus/ModbusMaster.h"

#include "modbus/LinkClock.h"

#include <algorithm>

namespace parmix {

ModbusMaster::ModbusMaster(ModbusPort& port, ModbusTimer& timer, int& modbusStep)
    : port_(port), timer_(timer), modbusStep_(modbusStep)
{
  port_.setReceiveHandler([this](std::span<const std::uint8_t> bytes) { onBytesReceived(bytes); });
  port_.setFailureHandler([this](PortErrorCode code, const std::string& reason) { onPortFailure(code, reason); });
}

bool ModbusMaster::OpenPort(int address, bool withRxEvent)
{
  slaveAddress_ = address;
  rxEvent_ = withRxEvent;
  sendWhenQuiet_ = false;
  // A drain in progress goes on: the late answer it waits out may still come.
  const bool draining = rxState_ == rsDraining && port_.isOpen();
  if (!draining)
    rxState_ = rsIdle;
  if (!port_.isOpen()) {
    if (portName_.empty() || portName_ == "-") {
      Fail(PortErrorCode::NoPortChosen, {});
      return false;
    }
    if (!port_.open(portName_)) {
      Fail(port_.openError(), port_.errorString());
      return false;
    }
    rxEventOpen_ = rxEvent_;
    lastError_ = {};
  }
  if (!draining)
    timer_.start(kResponseTimeoutMs);
  retryLimit_ = kRetryLimit;
  retryCount_ = -1;
  return true;
}

void ModbusMaster::ClosePort()
{
  timer_.stop();
  rxState_ = rsIdle;
  answerMayFollow_ = false;
  sendWhenQuiet_ = false;
  SetResponseHandler(nullptr);
  if (port_.isOpen())
    port_.purge();
  port_.close();
}

bool ModbusMaster::SendRequest(std::uint8_t function, const std::uint8_t* data, int length)
{
  if (length < 0 || length > kMaxRequestData)
    return false;
  lastRequest_.Function = function;
  if (length > 0)
    std::copy(data, data + length, lastRequest_.Data.begin());
  lastRequest_.Length = length;
  hasLastRequest_ = true;
  faults_ = {};
  if (!port_.isOpen() && !OpenPort(kDefaultSlaveAddress, true))
    return false;
  retryCount_ = 0;
  if (rxState_ == rsDraining) {
    sendWhenQuiet_ = true;
    return true;
  }
  return Transmit();
}

bool ModbusMaster::ResendRequest()
{
  if (!hasLastRequest_)
    return false;
  if (!port_.isOpen() && !OpenPort(kDefaultSlaveAddress, true))
    return false;
  return Transmit();
}

// Frames LastRequest, sends it and waits for the first byte of the answer.
bool ModbusMaster::Transmit()
{
  sendWhenQuiet_ = false;
  expectedFunction_ = lastRequest_.Function;
  const auto frame = BuildRequestFrame(static_cast<std::uint8_t>(slaveAddress_), lastRequest_.Function,
                                       lastRequest_.data());
  rxBuffer_[0] = 0xFF;
  port_.discardInput(); // bytes from before the request never start its answer
  if (traffic_)
    Trace(TrafficDirection::Sent, retryCount_ > 0 ? tmResend : 0u, frame->view());
  if (!port_.write(frame->view())) {
    Fail(PortErrorCode::WriteFailed, port_.errorString());
    return false;
  }
  rxState_ = rsWaiting;
  answerMayFollow_ = true;
  timer_.start(kResponseTimeoutMs);
  return true;
}

void ModbusMaster::SetResponseHandler(TModbusResponseEvent handler)
{
  handler_ = std::move(handler);
  rxEvent_ = static_cast<bool>(handler_);
}

void ModbusMaster::KeepWaiting()
{
  if (!port_.isOpen() || !answerMayFollow_ || retryCount_ == -1 || rxState_ != rsIdle)
    return;
  rxState_ = rsWaiting;
  timer_.start(kResponseTimeoutMs);
}

void ModbusMaster::Abandon()
{
  retryCount_ = -1;
  sendWhenQuiet_ = false;
  if (port_.isOpen() && (answerMayFollow_ || rxState_ == rsDraining)) {
    Drain();
    return;
  }
  timer_.stop();
  rxState_ = rsIdle;
}

// Discards what the port holds and waits for a quiet line; bytes meanwhile restart the wait.
void ModbusMaster::Drain()
{
  port_.discardInput();
  answerMayFollow_ = false;
  sendWhenQuiet_ = false;
  rxState_ = rsDraining;
  timer_.start(kQuietLineMs);
}

void ModbusMaster::onBytesReceived(std::span<const std::uint8_t> bytes)
{
  if (!rxEventOpen_ || bytes.empty())
    return;
  if (traffic_ && rxState_ != rsWaiting && rxState_ != rsReceiving)
    Trace(TrafficDirection::Received, tmDrained, bytes);
  timer_.start(kEndOfFrameMs);
  for (const std::uint8_t& b : bytes) { // by reference: the rest of the burst is told by its place
    switch (rxState_) {
    case rsWaiting:
      rxBuffer_[0] = b;
      rxCount_ = 1;
      rxOverflow_ = false;
      rxState_ = rsReceiving;
      break;
    case rsReceiving:
      if (rxCount_ < kRxBufferSize)
        rxBuffer_[static_cast<std::size_t>(rxCount_++)] = b;
      else
        rxOverflow_ = true; // no answer is that long; the frame is treated as corrupted
      break;
    case rsChecking:
    case rsDraining: // a late answer or junk: dropped, and the quiet time starts again
      break;
    default: // nothing was asked for: discard
      timer_.stop();
      rxState_ = rsIdle;
      break;
    }
    // An answer whose length its own bytes tell, complete and with a good CRC, is handed on at once;
    // whatever follows it in this burst is junk and is dropped.
    if (rxState_ == rsReceiving && !rxOverflow_) {
      const std::span<const std::uint8_t> frame(rxBuffer_.data(), static_cast<std::size_t>(rxCount_));
      if (KnownAnswerLength(frame, static_cast<std::uint8_t>(slaveAddress_), expectedFunction_) == rxCount_ &&
          (CheckResponseFrame(frame, static_cast<std::uint8_t>(slaveAddress_), expectedFunction_) & mfCrcError) == 0) {
        const auto rest = bytes.subspan(static_cast<std::size_t>(&b - bytes.data()) + 1);
        CheckFrame();
        if (traffic_ && !rest.empty())
          Trace(TrafficDirection::Received, tmDrained, rest);
        return;
      }
    }
  }
}

void ModbusMaster::onTimer()
{
  if (!port_.isOpen())
    return;
  switch (rxState_) {
  case rsIdle:
    timer_.stop();
    break;
  case rsWaiting: // no answer within the response timeout
    timer_.stop();
    rxState_ = rsIdle;
    if (traffic_)
      Trace(TrafficDirection::None, tmTimeout, {});
    ResendWithinBudget();
    break;
  case rsReceiving: // silence after the last byte: the frame is complete
    CheckFrame();
    break;
  case rsDraining: // the line is quiet: a request kept meanwhile goes out now
    timer_.stop();
    rxState_ = rsIdle;
    if (sendWhenQuiet_)
      Transmit();
    break;
  default:
    rxState_ = rsIdle;
    break;
  }
}

void ModbusMaster::ResendWithinBudget()
{
  if (retryCount_ != -1 && retryCount_ < retryLimit_) {
    ++retryCount_;
    ResendRequest();
  } else if (retryCount_ != -1) {
    GiveUp();
  }
}

void ModbusMaster::GiveUp()
{
  retryCount_ = -1; // a late answer no longer restarts anything
  Drain();
  if (traffic_)
    Trace(TrafficDirection::None, tmGivenUp, {});
  if (giveUpHandler_) {
    const std::function<void()> handler = giveUpHandler_;
    handler();
  }
}

void ModbusMaster::CheckFrame()
{
  rxState_ = rsChecking;
  timer_.stop();
  int flags = CheckResponseFrame(std::span<const std::uint8_t>(rxBuffer_.data(), static_cast<std::size_t>(rxCount_)),
                                 static_cast<std::uint8_t>(slaveAddress_), expectedFunction_);
  if (rxOverflow_)
    flags = mfCrcError;
  if (flags == 0 && !AnswerFitsRequest(std::span<const std::uint8_t>(rxBuffer_.data(), static_cast<std::size_t>(rxCount_)),
                                       lastRequest_.Function, lastRequest_.data()))
    flags = mfWrongAnswer; // a stale or foreign answer: never stored as the answer to this request
  const bool ownAnswer = (flags & (mfCrcError | mfWrongAddress | mfWrongFunction | mfWrongAnswer)) == 0;
  NoteFault(flags);
  if (traffic_)
    Trace(TrafficDirection::Received, TrafficMarks(flags), {rxBuffer_.data(), static_cast<std::size_t>(rxCount_)});
  if (ownAnswer)
    answerMayFollow_ = false; // the request's own answer (or its exception) is in
  rxState_ = rsIdle;
  if (flags & mfCrcError) {
    ResendWithinBudget(); // a corrupted answer is never reported
    return;
  }
  if (ownAnswer && retryCount_ > 0) {
    // Another send of this request may still be answered: the line drains before the next request.
    rxState_ = rsDraining;
    timer_.start(kQuietLineMs);
  }
  if (handler_) {
    // A copy, because the handler may install another one while it runs.
    const TModbusResponseEvent handler = handler_;
    handler(rxBuffer_.data(), flags, rxCount_);
  } else {
    modbusStep_ = 0;
  }
}

void ModbusMaster::NoteFault(int flags)
{
  if (flags & mfCrcError) {
    ++faults_.CrcErrors;
  } else if (flags & mfWrongAddress) {
    ++faults_.ForeignFrames;
    faults_.ForeignAddress = rxBuffer_[0];
  } else if (flags & (mfWrongFunction | mfWrongAnswer)) {
    ++faults_.OtherAnswers;
  }
}

void ModbusMaster::onPortFailure(PortErrorCode code, const std::string& reason)
{
  Fail(code, reason);
}

void ModbusMaster::Fail(PortErrorCode code, const std::string& reason)
{
  timer_.stop();
  rxState_ = rsIdle;
  retryCount_ = -1;
  answerMayFollow_ = false;
  sendWhenQuiet_ = false;
  if (port_.isOpen())
    port_.close();
  lastError_ = LinkError{code, portName_, reason};
  const LinkError error = lastError_; // a handler may open the port again and clear lastError_
  if (portErrorHandler_)
    portErrorHandler_(error);
  if (portFailureObserver_)
    portFailureObserver_(error);
}

void ModbusMaster::Trace(TrafficDirection direction, unsigned marks, std::span<const std::uint8_t> bytes) const
{
  traffic_->onTraffic({trafficClock_ != nullptr ? trafficClock_->nowUs() : 0, direction, modbusStep_, marks, bytes});
}

} // namespace parmix
