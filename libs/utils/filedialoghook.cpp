/*
 * Keeps one hook in a function-local static, created empty on first use; setting one swaps it in
 * and returns the old one.
 */
#include "filedialoghook.h"

#include <utility>

namespace vrn {

namespace {

FileDialogHook& installedHook()
{
    static FileDialogHook hook;
    return hook;
}

} // namespace

FileDialogHook setFileDialogHook(FileDialogHook hook)
{
    return std::exchange(installedHook(), std::move(hook));
}

const FileDialogHook& fileDialogHook()
{
    return installedHook();
}

} // namespace vrn
