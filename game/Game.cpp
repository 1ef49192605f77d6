// The game's subsystems are compiled into this library from their own folders.
namespace game {}
