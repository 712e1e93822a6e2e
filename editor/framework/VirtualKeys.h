#pragma once
// The virtual-key codes the canvases act on. Key events reach the editor with these codes; the
// canvas window maps the toolkit's key codes to them.

namespace vk {

constexpr int kLeft = 0x25;
constexpr int kUp = 0x26;
constexpr int kRight = 0x27;
constexpr int kDown = 0x28;
constexpr int kDelete = 0x2E;

}  // namespace vk
