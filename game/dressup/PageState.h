#pragma once

// Which way the book's page last went; kept by DiaryController2.ChangeState.
enum class PageState : int {
    None = 0,
    Left = 1,
    Right = 2,
};
