/*
 * Checks the topic, counts the request, then runs the dialog on a model that lives only until
 * runHelp returns.
 */
#include "catalog/HelpTopics.h"

#include "catalog/HelpDialogModel.h"
#include "catalog/HelpPresenter.h"
#include "itemdb/HelpTables.h"
#include "usage/UsageCounters.h"

namespace kv::catalog {

bool showHelp(uint32_t topic) {
    if (topic >= itemdb::helpRecordCount(itemdb::HelpKind::Topics))
        return false;
    usage::logHelpRequest(usage::kHelpTopicBase + topic);
    HelpDialogModel model(topic);
    helpPresenter().runHelp(model);
    return true;
}

} // namespace kv::catalog
