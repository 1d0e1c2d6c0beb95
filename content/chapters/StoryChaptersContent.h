#pragma once

namespace content::chapters {

// "Chapter 2" to "Chapter 19": each chapter's start and story on the shared frame.
void RegisterChapters2To9();
void RegisterChapters10To19();

}  // namespace content::chapters
