#pragma once
// KxSCSP: one profile line of a standard cross section - a horizon ("HZ" and two digits) or an Elling position
// ("EP" and two digits) with its points (offset, elevation, object type) relative to the section's reference point
// in a profile of its own at station 0. The line owns its profile; a line without points has none.

#include <QString>

#include <memory>

class KxProfile;

class KxSCSP
{
public:
    KxSCSP();
    ~KxSCSP();
    KxSCSP(const KxSCSP&) = delete;
    KxSCSP& operator=(const KxSCSP&) = delete;

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    /// "HZnn" or "EPnn".
    const QString& GetKey() const { return m_key; }
    void SetKey(const QString& key) { m_key = key; }
    /// The points of the line; null when it has none.
    KxProfile* GetProfile() const { return m_profile.get(); }
    void SetProfile(std::unique_ptr<KxProfile> profile);

    /// A deep copy: name, key and a copy of the profile.
    std::unique_ptr<KxSCSP> Copy() const;
    /// 1 when name and key (with case) and the profiles are equal.
    int IsEqual(const KxSCSP& other) const;

private:
    QString m_name;
    QString m_key;
    std::unique_ptr<KxProfile> m_profile;
};
