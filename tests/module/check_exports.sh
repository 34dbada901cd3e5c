#!/usr/bin/env bash
# The module's dynamic symbol table holds its interface and nothing else (and the three
# symbols the linker adds to every library). It imports no operator new or delete of any form:
# one taken from the C++ runtime (a sized delete, say) would free the module's memory past the
# SDK allocator.
set -euo pipefail
lib=$1
allowed='^(__bss_start|_edata|_end|odrxGetAPIVersion|odrxCreateModuleObject|deleteModuleObject\(\)|CmdKurvel\(\)|CmdRText\(\)'
allowed+='|qInitResources_resources\(\)|qCleanupResources_resources\(\)'
allowed+='|(CommandFactory|CommandWrapper|CObjectReactor)::.*'
allowed+='|(typeinfo|typeinfo name|vtable) for (CommandWrapper|CObjectReactor)'
allowed+='|operator (new|delete)(\[\])?\((unsigned long|void\*)(, std::nothrow_t const&)?\))$'
symbols=$(nm -D --defined-only "$lib" | awk '{ $1 = ""; $2 = ""; sub(/^  /, ""); print }' | c++filt)
status=0
operators=()
for form in 'new(unsigned long' 'new[](unsigned long' 'delete(void*' 'delete[](void*'; do
  operators+=("operator $form)" "operator $form, std::nothrow_t const&)")
done
for name in odrxGetAPIVersion odrxCreateModuleObject 'deleteModuleObject()' 'CmdKurvel()' 'CmdRText()' \
            'qInitResources_resources()' 'qCleanupResources_resources()' "${operators[@]}"; do
  grep -qxF "$name" <<<"$symbols" || { echo "missing export: $name"; status=1; }
done
unexpected=$(grep -vE "$allowed" <<<"$symbols" || true)
if [ -n "$unexpected" ]; then
  echo "exported but private:"; echo "$unexpected"; status=1
fi
imported=$(nm -D --undefined-only "$lib" | awk '{ print $NF }' | c++filt \
           | grep -E '^operator (new|delete)' || true)
if [ -n "$imported" ]; then
  echo "allocation operators taken from elsewhere:"; echo "$imported"; status=1
fi
[ $status -eq 0 ] && echo "exports: $(wc -l <<<"$symbols") symbols, all part of the interface"
exit $status
