#pragma once
// The driver's `sound` section: what the audio layer is doing and the vibration pulses so far.
namespace td {

class Driver;
class Engine;

void InstallSoundReport(Engine& engine, Driver& driver);

}  // namespace td
