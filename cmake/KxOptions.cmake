# Compiler and linker settings shared by every target of the suite.

add_compile_options(-Wall -Wextra -ffp-contract=off)

if(KX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(KX_MOLD mold)
find_program(KX_LLD ld.lld)
if(KX_MOLD)
    add_link_options(-fuse-ld=mold)
elseif(KX_LLD)
    add_link_options(-fuse-ld=lld)
endif()
