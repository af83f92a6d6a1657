# SPDX-License-Identifier: MIT
# git archive fills these in (export-subst, in .gitattributes), so that an
# archive of any commit says which; in a clone they stay as they are here.
set(SUBSET_ARCHIVE_COMMIT "$Format:%H$")
set(SUBSET_ARCHIVE_TIME "$Format:%ct$")
