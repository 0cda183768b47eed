/*
 * Maps an errno number to display text through one switch: a known number selects a fixed sentence
 * that is copied out at the end, while any other leaves early with text built from the number
 * itself.
 */
#include "export/system_reason.h"

#include <cerrno>
#include <string_view>
#include <system_error>

namespace exporting {

// Works only from its argument and never reads errno, so a caller should save errno before another
// library call can overwrite it.
std::string systemReason(int error) {
    // The view may outlive the switch because each case points it at a string literal; a new case
    // that forgets to set it would return an empty string.
    std::string_view text;
    switch (error) {
        case ENOSPC:
            text = "设备上没有剩余空间";
            break;
        case EDQUOT:
            text = "超出了磁盘配额";
            break;
        case EACCES:
            text = "没有权限";
            break;
        case EPERM:
            text = "不允许此操作";
            break;
        case EROFS:
            text = "文件系统是只读的";
            break;
        case EISDIR:
            text = "目标是一个文件夹";
            break;
        case ENOENT:
            text = "文件夹或文件不存在";
            break;
        case ENOTDIR:
            text = "路径中有一段不是文件夹";
            break;
        case ENAMETOOLONG:
            text = "文件名过长";
            break;
        case EFBIG:
            text = "文件过大";
            break;
        case EIO:
            text = "输入/输出错误";
            break;
        case EMFILE:
            text = "本程序打开的文件过多";
            break;
        case ENFILE:
            text = "系统中打开的文件过多";
            break;
        case EPIPE:
            text = "管道的另一端已关闭";
            break;
        case ELOOP:
            text = "符号链接的层数过多";
            break;
        case EXDEV:
            text = "不能跨文件系统移动文件";
            break;
        case ETXTBSY:
            text = "文件正被执行，不能写入";
            break;
        case EBUSY:
            text = "设备或资源忙";
            break;
        case ENXIO:
            text = "没有这个设备或地址";
            break;
        case EBADF:
            text = "文件描述符没有打开，或不能写入";
            break;
        case EEXIST:
            text = "文件已存在";
            break;
        case ENOMEM:
            text = "内存不足";
            break;
        default:
            // Returned directly, since a view of this temporary string would dangle. Zero also
            // lands here. On Linux EINVAL, 22, typically gives "系统错误 22（Invalid argument）".
            return "系统错误 " + std::to_string(error) + "（" +
                   std::generic_category().message(error) + "）";
    }
    return std::string(text);
}

}  // namespace exporting
