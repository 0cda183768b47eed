#pragma once

#include <QByteArray>
#include <QProcess>
#include <functional>
#include <memory>
#include <vector>

// Other X clients holding the clipboard and the primary selection, as on a
// desktop: xclip processes that take one with a text or with an image only,
// and that quit, so that nobody holds it, as after the program that copied
// has ended. Each change waits until the server names the new owner, or
// nobody.
namespace soak {

class ClipboardOwners {
  public:
    enum class Which { Clipboard, Primary };

    // Null, with the reason on stderr, where there is no X display or no xclip.
    static std::unique_ptr<ClipboardOwners> onDisplay();
    ~ClipboardOwners();
    ClipboardOwners(const ClipboardOwners&) = delete;
    ClipboardOwners& operator=(const ClipboardOwners&) = delete;

    // A small image (4 by 4), or a photograph's worth of noise (512 by 512,
    // some 770 KiB of PNG).
    enum class ImageSize { Small, Large };

    void offerText(Which which, const QByteArray& utf8);
    void offerImageOnly(Which which, ImageSize size);
    // Another client takes it and quits.
    void leaveNobody(Which which);

    int changes() const { return changes_; }

  private:
    struct Display;
    explicit ClipboardOwners(std::unique_ptr<Display> display);

    void take(Which which, const QStringList& type, const QByteArray& data);
    // Whether the owners reached a state in time.
    static bool waitFor(const std::function<bool()>& reached, int milliseconds);
    static bool programOwns(Which which);
    unsigned long owner(Which which) const;

    std::unique_ptr<Display> display_;
    struct Owner {
        Which which;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Owner> owners_;
    QByteArray smallImage_;
    QByteArray largeImage_;
    int changes_ = 0;
};

}  // namespace soak
