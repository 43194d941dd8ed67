/*
 * Runs a detect, read or write operation to its end by starting it on the link's session with a
 * completion callback and spinning a local event loop until that callback fires. The callback
 * stores the result, marks it finished and quits the loop. When the session refuses to start the
 * operation, the default-initialised result comes back: false for detection, an empty report
 * otherwise.
 */
#include "RunToEnd.h"

#include <QEventLoop>

namespace parmix {
namespace {

// Starts the operation made with a completion callback and runs events until it has ended.
template <typename Result, typename Make> Result Run(ModbusLink& link, Make make)
{
  QEventLoop loop;
  bool finished = false;
  Result result{};
  const bool started = link.session().Start(make([&](const Result& r) {
    result = r;
    finished = true;
    loop.quit();
  }));
  // The callback may already have run inside Start, and exec would then wait for a quit that never
  // comes.
  if (started && !finished)
    loop.exec();
  return result;
}

} // namespace

bool DetectToEnd(ModbusLink& link)
{
  return Run<bool>(link, [&](auto done) {
    return MakeDetectOperation(link.session().Identity(), [done](bool answered, OperationEnd) { done(answered); });
  });
}

TransferReport ReadToEnd(ModbusLink& link, std::optional<DeviceKind> kind, const TDeviceParams& start)
{
  return Run<TransferReport>(link, [&](auto done) { return MakeReadOperation(link.session().Identity(), kind, start, done); });
}

TransferReport WriteToEnd(ModbusLink& link, DeviceKind kind, const TDeviceParams& params, std::function<void()> onDipMode,
                          std::function<bool(const TDeviceParams&)> approve, WriteVerify verify)
{
  return Run<TransferReport>(link, [&](auto done) {
    return MakeWriteOperation(link.session().Identity(), kind, params, std::move(onDipMode), done, std::move(approve),
                              std::move(verify));
  });
}

} // namespace parmix
