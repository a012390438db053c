#pragma once

namespace game {

// Battle events raised by the GameManager. Every event has an empty body here,
// so a listener writes only the ones it answers. The last three are part of the
// contract but nothing in the current game raises them.
class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() {}
  virtual void ISuccess() {}
  virtual void IPause() {}
  virtual void IUnPause() {}
  virtual void IGameOver() {}
  virtual void IOnRespawn() {}
  virtual void IOnStopMovingOn() {}
  virtual void IOnStopMovingOff() {}
};

}  // namespace game
