#pragma once
// KxProfileLayoutSample: the sample plan of the profile layout dialogs. While the user designs a profile layout, the
// layout sheet shows a profile plan drawn with it; the plan and its data (sample profiles, a sample alignment with
// horizontal and vertical elements and, with the alignment bands, a sample road surface) belong to the library of
// the profile plans, which installs the maker of the sample. The dialog keeps one sample for its life: the sample
// profiles are made on demand and kept until FreeTestProfiles, the temporary plan lives for one Draw only.
//
// UI thread only.

#include <QString>

#include <functional>
#include <memory>

class KxCoreServices;
class KxDrawSheet;
class KxProfParam;

class KxProfileLayoutSample
{
public:
    /// One redraw of the sample: the layout being designed and the dialog's state.
    struct Request
    {
        KxProfParam* layout = nullptr;
        /// 1 line section, 2 long section, 3 cross section.
        unsigned planType = 3;
        /// The number of horizon bands (sample profiles drawn).
        int bands = 1;
        /// 1 when the values come from the layout file.
        int fromFile = 0;
        QString layoutFile;
        /// 1 when the alignment with its bands is drawn below a long section.
        int showAxis = 0;
        /// 1 when the layout's sets must be initialised again.
        int reset = 0;
        /// The layer of the additions.
        QString layer;
        /// The program's services whose object types and hatch patterns the sample draws with (null: none).
        KxCoreServices* services = nullptr;
    };

    using Maker = std::function<std::unique_ptr<KxProfileLayoutSample>()>;

    virtual ~KxProfileLayoutSample() = default;

    /// Installs the maker (an empty one: none); returns the previous one.
    static Maker SetMaker(Maker maker);
    /// A new sample through the installed maker; null without one.
    static std::unique_ptr<KxProfileLayoutSample> Make();

    /// Prepares the layout for the request and lets a temporary plan of the sample profiles draw itself on the
    /// sheet in preview mode (placeholders unresolved, the sheet not marked modified); 1 when drawn.
    virtual int Draw(KxDrawSheet* sheet, const Request& request) = 0;
    /// Frees the sample profiles and their alignments (the plan type changed).
    virtual void FreeTestProfiles() = 0;
};
