#include "export/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace exporting {
namespace {

// The reasons a user meets when a file cannot be written, each a Chinese
// sentence of its own.
TEST(SystemReason, TheReasonsUsersMeetReadInChinese) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {ENOSPC, "设备上没有剩余空间"},
        {EACCES, "没有权限"},
        {EROFS, "文件系统是只读的"},
        {EISDIR, "目标是一个文件夹"},
        {ENOENT, "文件夹或文件不存在"},
        {EFBIG, "文件过大"},
        {EIO, "输入/输出错误"},
        {EMFILE, "本程序打开的文件过多"},
        {ENFILE, "系统中打开的文件过多"},
        {EDQUOT, "超出了磁盘配额"},
        {ENOTDIR, "路径中有一段不是文件夹"},
        {ENAMETOOLONG, "文件名过长"},
        {EPIPE, "管道的另一端已关闭"},
        {EPERM, "不允许此操作"},
        {ELOOP, "符号链接的层数过多"},
        {EXDEV, "不能跨文件系统移动文件"},
        {EBADF, "文件描述符没有打开，或不能写入"},
    };
    std::set<std::string> seen;
    for (const auto& c : cases) {
        EXPECT_EQ(systemReason(c.error), c.reason) << std::strerror(c.error);
        EXPECT_TRUE(seen.insert(systemReason(c.error)).second) << "said twice: " << c.reason;
    }
}

// Any other reason keeps the system's number and text, so that nothing of
// it is lost.
TEST(SystemReason, AnyOtherGivesTheNumberAndTheSystemsText) {
    for (const int error : {EPROTO, ECONNRESET, 4242}) {
        const std::string reason = systemReason(error);
        EXPECT_TRUE(reason.starts_with("系统错误 " + std::to_string(error) + "（")) << reason;
        EXPECT_NE(reason.find(std::strerror(error)), std::string::npos) << reason;
        EXPECT_TRUE(reason.ends_with("）")) << reason;
    }
}

}  // namespace
}  // namespace exporting
