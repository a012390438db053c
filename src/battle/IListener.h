#pragma once

namespace game {

// Battle events raised by the GameManager. The last three are never raised in
// the current game; components implement them as nothing.
class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() = 0;
  virtual void ISuccess() = 0;
  virtual void IPause() = 0;
  virtual void IUnPause() = 0;
  virtual void IGameOver() = 0;
  virtual void IOnRespawn() = 0;
  virtual void IOnStopMovingOn() = 0;
  virtual void IOnStopMovingOff() = 0;
};

}  // namespace game
