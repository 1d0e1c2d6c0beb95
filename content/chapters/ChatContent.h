#pragma once

namespace content {

struct GamePlayParts;

// The bubble's shared skip flag, one variable for the bubble and its text.
inline constexpr const char* kChatSkipFlag = "isNextChat";

// The speech bubble of the game screen: the bubble sprite with its scale animation and typing
// text, at the world origin over the chapters, and its skip button on the overlay under the Next,
// tap-anywhere and mask controls. The chapter machinery's hook calls it.
void AddChatBubble(GamePlayParts& parts);

}  // namespace content
