#pragma once
// Single-instance detection: the first instance listens on a local channel
// named after a key (title and user); a later one finds it there.
#include <QString>

#include <memory>

class QLocalServer;

class InstanceUnique {
public:
    InstanceUnique();
    ~InstanceUnique();
    InstanceUnique(const InstanceUnique&) = delete;
    InstanceUnique& operator=(const InstanceUnique&) = delete;

    // True when another instance holds the channel of key. Otherwise this
    // object takes the channel (a leftover of a crashed instance is
    // replaced) and keeps it until destroyed.
    bool dejaLance(const QString& key);

    // The channel name of a key: private to the user, safe whatever the key.
    static QString canal(const QString& key);

private:
    std::unique_ptr<QLocalServer> m_serveur;
};
